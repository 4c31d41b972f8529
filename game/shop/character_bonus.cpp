/*
 * Lets one row drive each registered name: threshold, amount, balance field and effect name all
 * come from it, so the three bonuses share their code. The start step looks for the effect, and a
 * contact with a flag then draws, pays, shows the effect and saves, in that order.
 */
#include "game/shop/character_bonus.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/random.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"

// The draws run over 1..99 (a half-open range up to 100), so the chances are 20, 10 and 49 in 99.
const std::array<CharacterBonus::Row, 3> CharacterBonus::kRows = {{
    {"Character10", "LeafPlus1", 20, 1, &GameData::Leaf, ""},
    {"Character12", "GoldLeafPlus", 10, 1, &GameData::GoldLeaf, ""},
    {"Character17", "LeafPlus2", 49, 2, &GameData::Leaf, "adf"},
}};

void CharacterBonus::Start() {
  Particle = engine::Runtime::Current().Find("Particle");
  if (!effect && Particle) effect = Particle->FindChild(row().effectField);
}

void CharacterBonus::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other || !other->gameObject()->CompareTag("Flag")) return;
  if (!row().logLine.empty()) engine::Log(row().logLine);
  const int r = engine::Random::Current().Range(1, 100);
  // The threshold itself still pays: with 20 for Character10, r = 20 adds 1 leaf, while r = 21
  // returns with nothing changed or saved.
  if (r > row().threshold) return;
  auto controller = DataController::Instance();
  // The balance is a pointer to member, so this line pays into Leaf or GoldLeaf as the row says.
  controller->gameData().*row().balance += row().amount;
  if (effect) {
    effect->SetActive(true);
  } else if (!effectReported_) {
    effectReported_ = true;
    engine::LogWarning(std::string(row().name) + ": no effect object (field " + std::string(row().effectField) +
                       ", or that child of a shown \"Particle\"); the bonus is paid without it");
  }
  controller->SaveGameData();
}

namespace {

// The single member effect is registered under the row's own field name, so a template sets it as
// LeafPlus1, GoldLeafPlus or LeafPlus2.
void Describe(engine::ClassBuilder<CharacterBonus>& c, const CharacterBonus::Row& row) {
  c.Field(std::string(row.effectField), &CharacterBonus::effect);
  c.Field("Particle", &CharacterBonus::Particle);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<CharacterBonus>(CharacterBonus::kRows, &Describe);

}  // namespace
