#pragma once
// Canvas: the root of a widget tree. Widgets are the objects below it; their rectangles are laid out
// in screen pixels (origin bottom-left), the canvas itself covering the whole screen. Panels are plain
// objects of the tree, shown and hidden with SetActive.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;  // canvases with a higher order draw over lower ones

  // The canvas on `object` or its nearest ancestor; null outside any canvas.
  static Ref<Canvas> Above(const GameObject& object);
};

}  // namespace engine
