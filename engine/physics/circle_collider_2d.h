#pragma once
// CircleCollider2D: a circle of `radius` (scene field, default 0.5) around the offset. Under an uneven
// scale the radius follows the larger of the two.

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  template <class C>
  static void Describe(C& c) {
    DescribeCommon(c);
    c.Field("radius", &CircleCollider2D::radius_);
  }

 protected:
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale, std::string& problem) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
