#pragma once
// What a collision callback is told about the contact, from the point of view of the behaviour that
// hears it: "collider" and "gameObject" are always the other side, "ownCollider" is ours.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;   // world space
  Vec2 normal;  // unit; points from the other collider towards ours (a ball resting on a floor: (0, 1))
};

struct Collision2D {
  Ref<GameObject> gameObject;   // the other object
  Ref<Collider2D> collider;     // the other collider
  Ref<Collider2D> ownCollider;  // ours
  Ref<Rigidbody2D> rigidbody;   // the other object's body; empty when its collider has none of its own
  // The other body's velocity minus ours, taken when the contact began (before the step resolved it)
  // or, for an exit, when it ended.
  Vec2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;  // empty for an exit
};

}  // namespace engine
