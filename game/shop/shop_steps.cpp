/*
 * Passes the shop's sounds, balance labels and panel switches on to their owners, testing each
 * pointer first so that a scene without one carries on.
 */
#include "game/shop/shop_steps.h"

#include "engine/core/game_object.h"
#include "game/core/heart_time.h"
#include "game/core/sound_manager.h"

namespace shop {

void BuySound() {
  if (SoundManager::instance) SoundManager::instance->Buysuccess();
}

void LevelMusic() {
  if (SoundManager::instance) SoundManager::instance->PlayGame();
}

void ShowLeaves(int32_t leaves) {
  // The label is tested apart from the service, since the overlay can exist with its LeafText
  // unset.
  if (HeartTime::instance && HeartTime::instance->LeafText) HeartTime::instance->LeafText->text = std::to_string(leaves);
}

void ShowGoldLeaves(int32_t goldLeaves) {
  if (HeartTime::instance && HeartTime::instance->GoldLeafText) {
    HeartTime::instance->GoldLeafText->text = std::to_string(goldLeaves);
  }
}

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace shop
