#pragma once
// BoxCollider2D: an upright rectangle of `size` (scene field "size", [w, h], default 1 x 1) centred on
// the offset, turning with its object.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  template <class C>
  static void Describe(C& c) {
    DescribeCommon(c);
    c.Field("size", &BoxCollider2D::size_);
  }

 protected:
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale, std::string& problem) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
