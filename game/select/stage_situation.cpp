/*
 * Adds up the progress of each stage from the held records and shows it as a label or as a
 * complete mark. Awake deals with the complete stages and takes their labels away; Start then
 * writes the labels that are left, so it relies on Awake having run. Both call Total afresh and
 * keep no result between them.
 */
#include "game/select/stage_situation.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"
#include "game/play/level_object.h"

namespace {

constexpr SaveRecord kFirst = SaveRecord::First;
constexpr SaveRecord kSecond = SaveRecord::Second;

// The maximum is the best counts at their highest (60 on stages 1 to 5, 64 on 6 to 10) plus s + 4.
constexpr std::array<StageProgress, StageSituation::kStages> kProgress = {{
    {1, kFirst, 1, "Clear1_Boss", 65, "/65"},
    {2, kFirst, 21, "Clear2_Boss", 66, "/66"},
    {3, kFirst, 41, "Clear3_Boss", 67, "/67"},
    {4, kFirst, 61, "Clear4_Boss", 68, "/68"},
    {5, kFirst, 81, "Clear5_Boss", 69, "/69"},
    {6, kSecond, 106, "Clear6_Boss", 74, "/74"},
    {7, kSecond, 126, "Clear7_Boss", 75, "/75"},
    {8, kSecond, 146, "Clear8_Boss", 76, "/76"},
    {9, kSecond, 166, "Clear9_Boss", 77, "/77"},
    {10, kSecond, 186, "Clear10_Boss", 78, "/78"},
}};

std::string LabelField(int stage) { return "Stage" + std::to_string(stage) + "Situation"; }
std::string MarkField(int stage) { return "Stage" + std::to_string(stage) + "Clear"; }

}  // namespace

std::span<const StageProgress> StageSituation::Stages() { return kProgress; }

// Stage 6 reads LeafCount106 to LeafCount125 and then Clear6_Boss: counts that sum to 64 and a
// boss value of 10 give 74, its maximum. A name the record lacks adds nothing.
int64_t StageSituation::Total(const StageProgress& stage) {
  HeldRecords records = HeldRecords::Get();
  int64_t total = 0;
  for (int k = stage.firstCount; k < stage.firstCount + 20; ++k) {
    if (const int32_t* count = records.Int(stage.record, "LeafCount" + std::to_string(k))) total += *count;
  }
  if (const int32_t* boss = records.Int(stage.record, stage.bossField)) total += *boss;
  return total;
}

void StageSituation::Awake() {
  for (const StageProgress& stage : kProgress) {
    // A total of 66 on stage 1 is passed over here, and Start then writes "66/65".
    if (Total(stage) != stage.maximum) continue;  // above the maximum is not complete either
    size_t i = static_cast<size_t>(stage.stage - 1);
    // The label component goes, its object stays; the start step then finds no label to write.
    if (Situation[i]) engine::Runtime::Current().Destroy(engine::Ref<engine::Component>(Situation[i]));
    // The label has been given up before this test, so a complete stage whose mark is unset shows
    // neither.
    if (!Clear[i]) {
      engine::LogWarning(level::Who(*this) + ": stage " + std::to_string(stage.stage) + " is complete but " +
                         MarkField(stage.stage) + " is not set; no complete mark is shown");
      continue;
    }
    Clear[i]->SetActive(true);
  }
}

void StageSituation::Start() {
  menu::HideBanner();
  HeldRecords records = HeldRecords::Get();
  records.first.StageLeaf = 0;  // saved with the next save of any part
  records.second.StageLeaf = 0;
  for (const StageProgress& stage : kProgress) {
    const auto& label = Situation[static_cast<size_t>(stage.stage - 1)];
    // A label that was never set is also passed over, without a warning.
    if (!label) continue;
    label->text = std::to_string(Total(stage)) + std::string(stage.suffix);
  }
}

PWH_REGISTER(StageSituation) {
  // Two loops, so that all the labels are declared before the first mark. Stage s lies at element
  // s - 1.
  for (int s = 1; s <= StageSituation::kStages; ++s) {
    c.Field(LabelField(s), &StageSituation::Situation, static_cast<size_t>(s - 1));
  }
  for (int s = 1; s <= StageSituation::kStages; ++s) {
    c.Field(MarkField(s), &StageSituation::Clear, static_cast<size_t>(s - 1));
  }
}
