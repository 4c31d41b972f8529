#pragma once
// The input the host feeds in each frame: touches in screen pixels (origin bottom-left) and the back
// key's held state. The headless runner's script steps write it; the services layer reads it.

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct InputState {
  std::vector<Vec2> touches;  // held until changed
  bool backHeld = false;
};

}  // namespace engine
