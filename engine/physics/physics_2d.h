#pragma once
// Physics2D: world-wide physics settings for game code, on the current runtime's world.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Physics2D {
 public:
  // Layers 0..31 (an object's layer()); ignored pairs make no contacts, existing ones end in the next step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static Vec2 gravity();  // (0, -9.81) unless set
  static void SetGravity(Vec2 gravity);
  static uint64_t stepCount();  // physics steps taken so far
};

}  // namespace engine
