/*
 * Runs a stage's select screen from its table row: finds the level buttons, applies the
 * first-visit rule, gives open levels their look and starts a level or the boss. Awake must come
 * before Start, since it fills Map and notes whether this is a select screen at all. Looks and
 * starts rest on the same tests, GateHolds and Cleared, except for the first level of stage 1.
 * Successful starts go through Begin, and the panel handlers run their step lists through
 * RunPanel.
 */
#include "game/select/stage_start_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/core/data_controller.h"
#include "game/core/level_numbering.h"
#include "game/core/menu_steps.h"
#include "game/core/sound_manager.h"
#include "game/play/level_object.h"

namespace {
constexpr const char* kOpenLook = "Sprite/MapButton";
}  // namespace

std::string MapButtonName(int level) { return "Map" + std::to_string(level); }

void StageStartManager::Awake() {
  std::string missing;
  int found = 0;
  for (int k = 1; k <= kLevels; ++k) {
    // The lookup by name replaces whatever the registered Map field held, even when nothing is
    // found.
    Map[k - 1] = engine::Runtime::Current().Find(MapButtonName(k));
    if (Map[k - 1]) {
      ++found;
    } else {
      missing += (missing.empty() ? "" : ", ") + MapButtonName(k);
    }
  }
  // Returning here also skips the first-visit rule, so entering a level scene neither raises the
  // flag nor opens a panel.
  if (found == 0) {
    onSelectScreen_ = false;  // a level scene's manager, there for its clear panels
    return;
  }
  if (!missing.empty()) Report("no level button " + missing + " in the scene; its look is never set");
  FirstVisitRule();
}

void StageStartManager::FirstVisitRule() {
  if (row_->firstVisit == FirstVisit::None) return;
  HeldRecords records = HeldRecords::Get();
  int32_t* flag = row_->visitFlag.In(records.first, records.second);
  if (!flag) {
    Report("the records have no first-visit flag " + row_->visitFlag.Describe());
    return;
  }
  // Only 0 counts as a first visit; any other value, negative ones included, ends the rule.
  if (*flag != 0) return;
  // A visit while the gate is shut leaves the flag at 0, so the panel still opens on the first
  // visit after the gate holds.
  if (row_->hasGate() && !GateHolds()) return;
  *flag += 1;
  if (row_->firstVisit == FirstVisit::Panel) InformUp();
  DataController::Instance()->SaveGameData();
}

void StageStartManager::Start() {
  if (!onSelectScreen_) return;
  if (row_->hasGate() && GateHolds()) MarkOpen(1);
  // Each test stands alone: a gap in the clears does not stop later buttons from being marked.
  for (int level = 1; level < kLevels; ++level) {
    // Clearing level 3 marks button 4. The last level is left out of the loop because its clear
    // opens the boss, which has no button in Map.
    if (Cleared(level)) MarkOpen(level + 1);
  }
}

void StageStartManager::MarkOpen(int level) {
  const auto& button = Map[level - 1];
  if (!button) return;  // reported when the buttons were looked up
  auto image = button->GetComponent<engine::Image>();
  if (!image) {
    Report(MapButtonName(level) + " has no Image; its open look is not shown");
    return;
  }
  image->sprite = engine::Sprite::Load(kOpenLook);
}

// The match is exact: a boss value above the gate's value keeps the level shut, and so does a
// field the record lacks.
bool StageStartManager::GateHolds() const {
  HeldRecords records = HeldRecords::Get();
  int32_t* value = row_->gate.In(records.first, records.second);
  return value && *value == row_->gateValue;
}

// Only the value 1 counts as cleared; 2 or a missing field does not.
bool StageStartManager::Cleared(int level) const {
  HeldRecords records = HeldRecords::Get();
  std::string name = LevelNumber{row_->stage, level}.ClearName();
  int32_t* flag = records.Int(row_->levels, name);
  return flag && *flag == 1;
}

bool StageStartManager::FirstLevelOfStage1Starts() const {
  int32_t clear = HeldRecords::Get().first.Clear1_1;
  return clear == 0 || clear == 1;
}

// Level 1 depends on the gate, any other level on the one before it: level 7 needs the clear flag
// of level 6.
void StageStartManager::StartLevel(int level) {
  bool open;
  if (level == 1 && !row_->hasGate()) {
    open = FirstLevelOfStage1Starts();  // and the effects source keeps playing
  } else {
    // This comes before the test, so pressing a level that is still shut silences the effects as
    // well.
    menu::StopEffects();
    open = level == 1 ? GateHolds() : Cleared(level - 1);
  }
  Begin(open, false, LevelNumber{row_->stage, level}.SceneName());
}

void StageStartManager::StartBoss() {
  menu::StopEffects();
  Begin(Cleared(kLevels), true, BossSceneName(row_->stage));
}

// The steps after the gate. The load stands before the click: it takes effect at the next frame, and
// the click plays on the sound service, which outlives the scene.
void StageStartManager::Begin(bool open, bool boss, const std::string& scene) {
  if (!open) return;
  HeldRecords::Get().StageLeaf(row_->levels) = 0;  // saved with the next save of any part
  // Without a sound manager this step is skipped and the load still goes ahead.
  if (SoundManager::instance) {
    if (boss) {
      SoundManager::instance->PlayBoss();
    } else {
      SoundManager::instance->PlayGame();
    }
  }
  menu::HideCounters();
  menu::Load(scene);
  menu::ClickSound();
}

void StageStartManager::InformUp() {
  if (row_->panel) RunPanel(row_->panel->open, "InformUp");
}

void StageStartManager::InformClose() {
  if (row_->panel) RunPanel(row_->panel->close, row_->panel->closeHandler);
}

// On a one-page panel the list is empty and the call does nothing.
void StageStartManager::InformNext() {
  if (row_->panel) RunPanel(row_->panel->next, "InformNext");
}

// The handlers test nothing: each plays its sounds and shows or hides its objects whatever the panel's
// state. An unset object is reported and skipped; the other steps still run.
void StageStartManager::RunPanel(std::span<const PanelStep> steps, std::string_view handler) {
  for (const PanelStep& step : steps) {
    switch (step.kind) {
      case PanelStep::Kind::Click:
        menu::ClickSound();
        break;
      case PanelStep::Kind::BackClick:
        menu::BackSound();
        break;
      case PanelStep::Kind::ShowBanner:
        menu::ShowBanner();
        break;
      case PanelStep::Kind::HideBanner:
        menu::HideBanner();
        break;
      case PanelStep::Kind::Show:
      case PanelStep::Kind::Hide: {
        // The slot is the enumerator's value, not the object's place in the design's field list:
        // Inform1 is slot 3, though it stands second among stage 3's fields. PanelFields registers
        // by the same index.
        const auto& object = inform[static_cast<size_t>(step.object)];
        if (!object) {
          Report(std::string(handler) + ": " + std::string(InformObjectName(step.object)) +
                 " is not set; that step is skipped");
          break;
        }
        object->SetActive(step.kind == PanelStep::Kind::Show);
        break;
      }
    }
  }
}

void StageStartManager::Report(const std::string& problem) const {
  engine::LogWarning(level::Who(*this) + ": " + problem);
}

namespace {

using Builder = engine::ClassBuilder<StageStartManager>;

// Reads row.panel without a test, so callers must first make sure that the row has a panel.
void PanelFields(Builder& c, const StageScreen& row) {
  for (InformObject object : row.panel->fields) {
    c.Field(std::string(InformObjectName(object)), &StageStartManager::inform, static_cast<size_t>(object));
  }
}

// The level is a template argument of the handler, so each level needs its own instance. The
// sequence counts from 0, hence L + 1: L = 0 registers StartLevelHandler<1> under the scene name
// of level 1.
template <int... L>
void LevelHandlers(Builder& c, const StageScreen& row, std::integer_sequence<int, L...>) {
  (c.Method(LevelNumber{row.stage, L + 1}.SceneName(), &StageStartManager::StartLevelHandler<L + 1>), ...);
}

void Describe(Builder& c, const StageScreen& row) {
  // The row decides whether the panel's fields are declared before or after the level buttons; at
  // most one of the two calls runs.
  if (row.panel && row.panelFieldsFirst) PanelFields(c, row);
  for (int k = 1; k <= StageStartManager::kLevels; ++k) {
    c.Field(MapButtonName(k), &StageStartManager::Map, static_cast<size_t>(k - 1));
  }
  if (row.panel && !row.panelFieldsFirst) PanelFields(c, row);
  LevelHandlers(c, row, std::make_integer_sequence<int, StageStartManager::kLevels>{});
  c.Method(BossSceneName(row.stage), &StageStartManager::StartBoss);
  // A stage without a panel gets no Inform handlers.
  if (!row.panel) return;
  c.Method("InformUp", &StageStartManager::InformUp);
  c.Method(std::string(row.panel->closeHandler), &StageStartManager::InformClose);
  if (!row.panel->next.empty()) c.Method("InformNext", &StageStartManager::InformNext);
}

// Initialising this constant is what registers the family, one class for each row.
[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<StageStartManager>(StageScreens(), &Describe);

}  // namespace
