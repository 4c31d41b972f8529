/*
 * Puts scene data and code through one setter, so the stored fill stays in range.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"

namespace engine {

// NaN is tested first because std::clamp would hand it back unchanged.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

PWH_REGISTER(Image) {
  c.Field("sprite", &Image::sprite);
  c.Field("color", &Image::color);
  c.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

}  // namespace engine
