#pragma once
// Letterbox: where the game's logical screen (2560 x 1440, origin bottom-left) lies in the window's
// pixels (origin top-left). The picture keeps its shape, as large as fits and centred; the rest of the
// window is bars. Input goes the other way, so a touch lands on the same logical pixel whatever the
// window's size.

#include "engine/core/math.h"

namespace engine::desktop {

struct Letterbox {
  int logicalWidth = 2560, logicalHeight = 1440;
  int outputWidth = 2560, outputHeight = 1440;
  float scale = 1;              // output pixels per logical pixel
  float left = 0, top = 0;      // the picture's top-left corner in output pixels
  float width = 2560, height = 1440;  // the picture's size in output pixels

  static Letterbox Fit(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight);

  // A logical point to output pixels.
  Vec2 ToOutput(Vec2 logical) const;
  // Output pixels to a logical point; may lie outside the logical screen (on a bar).
  Vec2 ToLogical(Vec2 output) const;
  bool OnPicture(Vec2 output) const;
  // A logical point moved onto the logical screen's nearest edge when it lies outside.
  Vec2 Clamp(Vec2 logical) const;
};

}  // namespace engine::desktop
