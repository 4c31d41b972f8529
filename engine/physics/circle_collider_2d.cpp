/*
 * Turns radius, offset and the object's scale into a Box2D circle for the base collider to put on
 * a body.
 */
#include "engine/physics/circle_collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"

namespace engine {

PWH_REGISTER(CircleCollider2D) { CircleCollider2D::Describe(c); }

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeDataChanged();
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(Vec2 scale, std::string& problem) const {
  // Radius 0.5 at scale (2, -3) becomes 1.5.
  float r = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (!(r > b2_linearSlop) || !std::isfinite(r)) {
    problem = "no area at its radius and scale";
    return nullptr;
  }
  auto shape = std::make_unique<b2CircleShape>();
  shape->m_radius = r;
  // The offset keeps the scale's sign, so a mirrored object mirrors where its circle sits.
  shape->m_p.Set(offset_.x * scale.x, offset_.y * scale.y);
  return shape;
}

}  // namespace engine
