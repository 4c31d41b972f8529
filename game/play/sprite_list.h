#pragma once
// Shows one entry of a behaviour's sprite list. A list shorter than the index asked for (bad template or
// scene data) is reported once per holder and the look is left as it was.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

struct SpriteList {
  bool reported = false;

  // False when nothing was shown (no display, or the list lacks the index).
  bool Show(const engine::Ref<engine::SpriteRenderer>& display, const std::vector<engine::SpriteRef>& sprites,
            size_t index, std::string_view who);
};
