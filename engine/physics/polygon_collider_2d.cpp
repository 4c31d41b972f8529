#include "engine/physics/polygon_collider_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/scene/registry.h"

namespace engine {
namespace {

// Box2D asserts on point sets its hull step would weld to fewer than three corners; check first.
bool HasArea(const b2Vec2* p, int n) {
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (b2DistanceSquared(p[i], p[j]) < 0.25f * b2_linearSlop * b2_linearSlop) return false;
    }
  }
  // Some three corners must span an area, or the hull is a line.
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      for (int k = j + 1; k < n; ++k) {
        if (std::fabs(b2Cross(p[j] - p[i], p[k] - p[i])) > 4 * b2_linearSlop * b2_linearSlop) return true;
      }
    }
  }
  return false;
}

}  // namespace

PWH_REGISTER(PolygonCollider2D) { PolygonCollider2D::Describe(c); }

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeDataChanged();
}

std::unique_ptr<b2Shape> PolygonCollider2D::MakeShape(Vec2 scale, std::string& problem) const {
  if (points_.size() < 3 || points_.size() > kMaxPoints) {
    problem = std::to_string(points_.size()) + " points; a polygon takes 3 to " + std::to_string(kMaxPoints);
    return nullptr;
  }
  b2Vec2 p[kMaxPoints];
  int n = static_cast<int>(points_.size());
  for (int i = 0; i < n; ++i) {
    p[i].Set((points_[i].x + offset_.x) * scale.x, (points_[i].y + offset_.y) * scale.y);
    if (!p[i].IsValid()) {
      problem = "a point is not a number";
      return nullptr;
    }
  }
  if (!HasArea(p, n)) {
    problem = "no area at its points and scale";
    return nullptr;
  }
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(p, n);
  return shape;
}

}  // namespace engine
