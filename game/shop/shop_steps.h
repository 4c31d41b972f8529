#pragma once
// The few service steps of the shop screens that the menu steps (game/core/menu_steps.h) lack. Like
// them, each does nothing when its service is not there.

#include <cstdint>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace shop {

void BuySound();    // SoundManager::Buysuccess
void LevelMusic();  // SoundManager::PlayGame
// Sets the overlay's leaf or gold-leaf label to the balance.
void ShowLeaves(int32_t leaves);
void ShowGoldLeaves(int32_t goldLeaves);

// Shows or hides a panel field; an unset one is skipped (the controller reports those once, at its start).
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown);

}  // namespace shop
