#pragma once
// Input: what game code reads of the player's fingers and keys, from the state the host (or the
// headless runner's "touches" and "back" steps) wrote into Runtime::input() for this frame.
// Positions are screen pixels with the origin at the bottom-left corner.

#include "engine/core/math.h"

namespace engine {

// The only key a phone has for us: the system back key (Escape on a desktop).
enum class KeyCode { Escape };

struct Touch {
  int fingerId = 0;  // the touch's index in this frame
  Vec2 position;     // pixels, origin bottom-left
};

class Input {
 public:
  static int touchCount();
  // Touch `index` of this frame; out of range is logged and gives a touch at (0, 0).
  static Touch GetTouch(int index);
  // Held in this frame (a key held over several frames answers true in each of them).
  static bool GetKey(KeyCode key);
};

}  // namespace engine
