#pragma once
// Image: a widget showing a sprite, tinted, filled up to a fraction. A null sprite is legal: a front
// end then draws a plain rectangle of the tint, as panels' backgrounds do.

#include "engine/core/behaviour.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace engine {

class Image : public Behaviour {
 public:
  SpriteRef sprite;
  Color color;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a NaN reads as 0), as a fill cannot be more than full or less than empty.
  void SetFillAmount(float amount);

  bool visible() const { return isActiveAndEnabled(); }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
