#pragma once
// The engine's clock. Game time advances by frames; nothing reads the wall clock.
//
// deltaTime() is the scaled frame time in a frame or late-frame call, and the physics step length
// during a physics step or a contact call, as the game expects of its host.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();          // scaled seconds since start
  static double unscaledTime();  // seconds since start
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 freezes physics, scaled waits and frame time
  static int64_t frameCount();
};

// The state behind Time, owned by the runtime.
struct Clock {
  double fixedDelta = 0.02;
  double frameDelta = 1.0 / 60.0;
  double timeScale = 1.0;
  double time = 0;
  double unscaledTime = 0;
  double deltaTime = 0;          // scaled, current frame
  double unscaledDeltaTime = 0;  // current frame
  double physicsAccumulator = 0;
  bool inPhysics = false;  // true during physics-step and contact calls
  int64_t frame = 0;
};

}  // namespace engine
