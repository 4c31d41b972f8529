#pragma once
// StageSituation: the world map's progress of stages 1 to 10 on "Main". A stage's total is the sum of
// its twenty recorded leaf counts and its boss clear value; a total that equals the stage's maximum
// exactly replaces the stage's label by its complete mark (at creation), every other stage's label reads
// "<total>/<maximum>" (in the start step). The start step also hides the banner and sets StageLeaf of
// both records to 0, unsaved.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/select/save_field_name.h"

struct StageProgress {
  int stage = 1;
  SaveRecord record = SaveRecord::First;
  int firstCount = 1;  // the twenty counts LeafCount<firstCount> .. LeafCount<firstCount + 19>
  std::string_view bossField;
  int maximum = 0;
  std::string_view suffix;  // "/65"
};

class StageSituation : public engine::Behaviour {
 public:
  static constexpr int kStages = 10;
  static std::span<const StageProgress> Stages();
  // The stage's total from the held records, in 64 bits so that an edited save cannot overflow it.
  static int64_t Total(const StageProgress& stage);

  std::array<engine::Ref<engine::Text>, kStages> Situation;   // Stage1Situation .. Stage10Situation
  std::array<engine::Ref<engine::GameObject>, kStages> Clear;  // Stage1Clear .. Stage10Clear

  void Awake() override;
  void Start() override;
};
