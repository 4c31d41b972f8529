/*
 * Runs one shared exit sequence for all four handlers, which differ only in the target scene and
 * in whether the shop music is started. Banner, click sound and music come before the load
 * request, and NoAdsTimer follows it.
 */
#include "game/shop/char_select.h"

#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"

namespace {
void Leave(const char* scene, bool withMusic) {
  menu::ShowBanner();
  menu::ClickSound();
  if (withMusic) menu::StoreMusic();
  menu::Load(scene);
  menu::NoAdsTimer();
}
}  // namespace

void CharSelect::GoSelect() { Leave("CharSelect", true); }
void CharSelect::NOSoundSelect() { Leave("CharSelect", false); }
void CharSelect::GoLeafStore() { Leave("LeafStore", true); }
void CharSelect::NOSoundLeafStore() { Leave("LeafStore", false); }

PWH_REGISTER(CharSelect) {
  c.Method("GoSelect", &CharSelect::GoSelect);
  c.Method("NOSoundSelect", &CharSelect::NOSoundSelect);
  c.Method("GoLeafStore", &CharSelect::GoLeafStore);
  c.Method("NOSoundLeafStore", &CharSelect::NOSoundLeafStore);
}
