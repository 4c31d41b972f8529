/*
 * Resolves the panel's skin id through the roster and passes that same row to
 * CharacterData::Select, which compares rows by address. An id the roster does not know is dropped
 * silently, whereas a missing selection screen is logged.
 */
#include "game/shop/character_select.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/shop/character_data.h"
#include "game/shop/roster.h"

void CharacterSelect::OnSelectButton() {
  const roster::Character* character = roster::BySkin(SelectType);
  if (!character) return;
  if (!CharacterData::Instance) {
    engine::LogWarning("CharacterSelect '" + SelectType + "': no selection screen in this scene; the press is ignored");
    return;
  }
  CharacterData::Instance->Select(*character);
}

PWH_REGISTER(CharacterSelect) {
  c.Field("SelectType", &CharacterSelect::SelectType);
  c.Method("OnSelectButton", &CharacterSelect::OnSelectButton);
}
