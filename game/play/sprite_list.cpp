/*
 * Puts one sprite of a list on a renderer. The index is tested before the display, so a list that
 * is too short is logged even when there is no display to change.
 */
#include "game/play/sprite_list.h"

#include <string>

#include "engine/core/log.h"

bool SpriteList::Show(const engine::Ref<engine::SpriteRenderer>& display,
                      const std::vector<engine::SpriteRef>& sprites, size_t index, std::string_view who) {
  if (index >= sprites.size()) {
    if (!reported) {
      reported = true;
      engine::LogError(std::string(who) + ": sprites has " + std::to_string(sprites.size()) +
                       " entries, index " + std::to_string(index) + " is missing; the look is left as it is");
    }
    return false;
  }
  if (!display) return false;
  display->sprite = sprites[index];
  return true;
}
