#pragma once
// SpriteRenderer: shows a sprite at its object's transform. The renderer of a front end reads this
// state; headless, nothing draws. Switching it off (SetEnabled) or hiding the object hides the sprite.

#include "engine/core/behaviour.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  SpriteRef sprite;  // null shows nothing
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // higher draws on top

  // Drawn this frame: switched on, on a shown object, with a sprite.
  bool visible() const { return isActiveAndEnabled() && sprite != nullptr; }
};

}  // namespace engine
