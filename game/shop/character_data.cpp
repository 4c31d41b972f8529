/*
 * Builds the selection screen from two sources: the catalogue in DataController decides which
 * panels exist, and the roster's owned and selected flags decide what state they show. Panel lays
 * out the row, writes the skin id into each CharacterSelect and ends with PurchaseInfo. A press
 * comes back through CharacterSelect to Select, which changes the flags and schedules PurchaseInfo
 * again. Panels and catalogue entries are matched by name, so a panel's object must keep the skin
 * id as its name.
 */
#include "game/shop/character_data.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/menu_steps.h"
#include "game/shop/character_select.h"
#include "game/shop/panel_row.h"
#include "game/shop/roster.h"
#include "game/shop/shop_steps.h"

engine::Ref<CharacterData> CharacterData::Instance;

namespace {

// Panel i stands at x = -6250 + 740 * i, so the third one (i = 2) is at -4770; y is -415 for the
// whole row.
constexpr panels::RowLayout kSelectionRow{"Prefabs/SelectCharacter", -6250, 740, -415};

// The state image's sprite, or empty to leave it as it is.
std::string_view StateSprite(const roster::Character& character) {
  // Ownership is decided first, so the selected flag counts only when owned is 1. For example,
  // owned 1 with selected 1 gives "Sprite/Picked", while owned 0 gives the lock whatever selected
  // holds. Character 0 gets no lock, and a flag value outside 0 and 1 leaves the image alone.
  const int32_t owned = *character.owned.Get();
  const int32_t selected = *character.selected.Get();
  if (owned == 0) return character.number == 0 ? "" : "Sprite/Lock";
  if (owned != 1) return "";
  if (selected == 0) return "Sprite/Select";
  if (selected == 1) return "Sprite/Picked";
  return "";
}

}  // namespace

std::string CharacterData::SelectName(int number) { return number == 0 ? "Select" : "Select" + std::to_string(number); }

void CharacterData::Awake() { engine::Time::SetTimeScale(1); }

void CharacterData::OnEnable() { Panel(); }

void CharacterData::Start() {
  Instance = engine::RefTo(*this);
  if (!Selectfailed || !SelectCharacter) {
    engine::LogError("CharacterData: Selectfailed or SelectCharacter is not set in the scene; that notice is left out");
  }
}

void CharacterData::OnDestroy() {
  // Only the current holder clears Instance, so a screen destroyed after its successor has started
  // does not wipe the successor's reference.
  if (Instance.get() == this) Instance = nullptr;
}

void CharacterData::Panel() {
  std::vector<std::string> skins;
  for (const auto& entry : DataController::Instance()->GetPurchaseCharacterList().CharacterSelectList) {
    skins.push_back(entry.Type);
  }
  panels::LayOut("CharacterData", Characters, kSelectionRow, skins,
                 [](const engine::Ref<engine::GameObject>& panel, const std::string& skin) {
                   // The skin id written here is what OnSelectButton later resolves to a
                   // character, so it must be set before the panel can be pressed.
                   if (auto button = panel->GetComponent<CharacterSelect>()) {
                     button->SelectType = skin;
                   } else {
                     engine::LogError("CharacterData: the panel '" + skin + "' has no CharacterSelect; it selects nothing");
                   }
                 });
  PurchaseInfo();
}

void CharacterData::PurchaseInfo() {
  if (!Characters) return;
  for (const auto& button : Characters->GetComponentsInChildren<CharacterSelect>()) {
    auto panel = button->gameObject();
    const auto& entries = DataController::Instance()->GetPurchaseCharacterList().CharacterSelectList;
    const ::CharacterSelectList* entry = panels::LastEntryNamed(entries, panel->name());
    // A panel without a catalogue entry, or whose entry has no roster row, is skipped and keeps
    // the look it has.
    if (!entry) continue;
    const roster::Character* character = roster::BySkin(entry->Type);
    if (!character) continue;
    panels::SetSprite(panel, "EndLine", character->picture);
    panels::SetSprite(panel, "Description", character->description);
    // Each image is decided alone; the flags are read as they are now.
    for (const auto& image : panels::ImagesTagged(panel, "Image")) {
      std::string_view sprite = StateSprite(*character);
      if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
    }
  }
}

void CharacterData::OK() {
  menu::BackSound();
  shop::SetShown(SelectCharacter, false);
  shop::SetShown(Selectfailed, false);
}

void CharacterData::Gostore() {
  menu::ClickSound();
  menu::Load("Store");
}

// An owned character that is already selected matches neither branch: it gets the click sound and
// the redraw, but no notice.
void CharacterData::Select(const roster::Character& character) {
  menu::ClickSound();
  const int32_t owned = *character.owned.Get();
  const int32_t selected = *character.selected.Get();
  if (owned == 0) {
    // Character 0 is owned in every save the game writes; a hand-edited one shows no refusal for it.
    if (character.number != 0) shop::SetShown(Selectfailed, true);
  } else if (owned == 1 && selected == 0) {
    shop::SetShown(SelectCharacter, true);
    // One pass writes every selected flag, so exactly one is 1 afterwards, even if several were
    // set before. The comparison is by address: the argument must be the roster's own element,
    // since a copy would match none and clear them all.
    for (const roster::Character& other : roster::All()) *other.selected.Get() = &other == &character ? 1 : 0;
  }
  // Not saved: the choice reaches the files with the next save made anywhere.
  Invoke("PurchaseInfo", 0.2f);
}

PWH_REGISTER(CharacterData) {
  c.Field("Characters", &CharacterData::Characters);
  c.Field("Selectfailed", &CharacterData::Selectfailed);
  c.Field("SelectCharacter", &CharacterData::SelectCharacter);
  c.Method("Panel", &CharacterData::Panel);
  c.Method("PurchaseInfo", &CharacterData::PurchaseInfo);
  c.Method("OK", &CharacterData::OK);
  c.Method("Gostore", &CharacterData::Gostore);
  // Each handler captures its own row pointer, so it stays bound to its character after the loop;
  // the roster rows must therefore stay in place while the handlers are in use.
  for (const roster::Character& character : roster::All()) {
    const roster::Character* row = &character;
    c.Method(CharacterData::SelectName(character.number), [row](CharacterData& d) { d.Select(*row); });
  }
}
