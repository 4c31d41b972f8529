/*
 * Fits a logical screen into an output of another shape and maps points both ways: ToOutput and
 * ToLogical undo each other with the scale and corner that Fit works out, both flipping y.
 */
#include "engine/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

Letterbox Letterbox::Fit(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight) {
  Letterbox box;
  // Sizes below 1 count as 1, which keeps the scale above zero for the division in ToLogical.
  box.logicalWidth = std::max(1, logicalWidth);
  box.logicalHeight = std::max(1, logicalHeight);
  box.outputWidth = std::max(1, outputWidth);
  box.outputHeight = std::max(1, outputHeight);
  // The smaller ratio wins, so neither side overflows: 2560 x 1440 in 1280 x 1024 takes 0.5 over
  // 0.71, and the 720 pixel high picture gets top = 304 / 2 = 152.
  box.scale = std::min(static_cast<float>(box.outputWidth) / static_cast<float>(box.logicalWidth),
                       static_cast<float>(box.outputHeight) / static_cast<float>(box.logicalHeight));
  box.width = static_cast<float>(box.logicalWidth) * box.scale;
  box.height = static_cast<float>(box.logicalHeight) * box.scale;
  // Whole-pixel bars, so the picture's edges are sharp.
  box.left = std::floor((static_cast<float>(box.outputWidth) - box.width) * 0.5f);
  box.top = std::floor((static_cast<float>(box.outputHeight) - box.height) * 0.5f);
  return box;
}

Vec2 Letterbox::ToOutput(Vec2 logical) const {
  return {left + logical.x * scale, top + (static_cast<float>(logicalHeight) - logical.y) * scale};
}

Vec2 Letterbox::ToLogical(Vec2 output) const {
  return {(output.x - left) / scale, static_cast<float>(logicalHeight) - (output.y - top) / scale};
}

bool Letterbox::OnPicture(Vec2 output) const {
  return output.x >= left && output.y >= top && output.x < left + width && output.y < top + height;
}

Vec2 Letterbox::Clamp(Vec2 logical) const {
  return {std::clamp(logical.x, 0.0f, static_cast<float>(logicalWidth)),
          std::clamp(logical.y, 0.0f, static_cast<float>(logicalHeight))};
}

}  // namespace engine::desktop
