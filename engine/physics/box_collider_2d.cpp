/*
 * Turns size, offset and the object's scale into a Box2D box for the base collider to put on a
 * body.
 */
#include "engine/physics/box_collider_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/scene/registry.h"

namespace engine {

PWH_REGISTER(BoxCollider2D) { BoxCollider2D::Describe(c); }

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeDataChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(Vec2 scale, std::string& problem) const {
  // Half extents, without sign: size 1 x 1 at scale (2, -3) gives 1 and 1.5.
  float hw = 0.5f * std::fabs(size_.x * scale.x);
  float hh = 0.5f * std::fabs(size_.y * scale.y);
  // Written as !(a > b) so that NaN fails too.
  if (!(hw > b2_linearSlop) || !(hh > b2_linearSlop) || !std::isfinite(hw) || !std::isfinite(hh)) {
    problem = "no area at its size and scale";
    return nullptr;
  }
  auto shape = std::make_unique<b2PolygonShape>();
  shape->SetAsBox(hw, hh, {offset_.x * scale.x, offset_.y * scale.y}, 0.0f);
  return shape;
}

}  // namespace engine
