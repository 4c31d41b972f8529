#pragma once
// PolygonCollider2D: a convex polygon of 3 to 8 points (scene field "points", [[x, y], ...]), moved by
// the offset. Box2D takes the convex hull of the points; a set with no area is logged and takes no
// contacts.

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  static constexpr size_t kMaxPoints = 8;

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  template <class C>
  static void Describe(C& c) {
    DescribeCommon(c);
    c.Field("points", &PolygonCollider2D::points_);
  }

 protected:
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale, std::string& problem) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
