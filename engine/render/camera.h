#pragma once
// Camera: an orthographic view centred on its object. orthographicSize is half the view's height in
// world units; the width follows the screen's aspect. Camera::main() is the camera the game means when
// it says "the camera": the one on the first shown object tagged "MainCamera".

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;

  // Null when no shown, switched-on camera sits on an object tagged "MainCamera".
  static Ref<Camera> main();

  float aspect() const;  // screen width / height
  // Screen pixels (origin bottom-left) to world units at z = 0, and back (z of the result is 0).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
