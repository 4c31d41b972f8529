#pragma once
// StageStartManager: the select screen of one stage, registered as Stage1StartManager ..
// Stage20StartManager, each name with its row of the per-stage table (stage_screens.h).
//
// Creation finds the level buttons Map1 .. Map20 by name and runs the first-visit rule; the start step
// gives the buttons of the open levels the look "Sprite/MapButton"; StartMap<s>_<l> and StartMap<s>_Boss
// start a level or the boss level when the unlock rule lets them. Level 1 opens by the stage's gate,
// level l by Clear<s>_<l-1> == 1, the boss by Clear<s>_20 == 1: exact equality, read at each use.
//
// A level scene holds the manager of its stage only for its clear panels' buttons. With none of the
// twenty buttons in the scene the manager knows it is not on a select screen: creation and start steps
// do nothing there, and only the handlers are used.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/select/stage_screens.h"

class StageStartManager : public engine::Behaviour {
 public:
  static constexpr int kLevels = 20;

  explicit StageStartManager(const StageScreen& row) : row_(&row) {}
  const StageScreen& row() const { return *row_; }

  std::array<engine::Ref<engine::GameObject>, kLevels> Map;             // Map1 .. Map20
  std::array<engine::Ref<engine::GameObject>, kInformObjects> inform;  // by InformObject

  void Awake() override;
  void Start() override;

  // StartMap<s>_<level> and StartMap<s>_Boss.
  void StartLevel(int level);
  void StartBoss();
  template <int L>
  void StartLevelHandler() {
    StartLevel(L);
  }

  // The panel handlers: InformUp, Informdown / InformDown, InformNext.
  void InformUp();
  void InformClose();
  void InformNext();

 private:
  bool GateHolds() const;
  bool Cleared(int level) const;  // Clear<s>_<level> == 1
  bool FirstLevelOfStage1Starts() const;  // Clear1_1 is 0 or 1
  void FirstVisitRule();
  void Begin(bool open, bool boss, const std::string& scene);
  void MarkOpen(int level);
  void RunPanel(std::span<const PanelStep> steps, std::string_view handler);
  void Report(const std::string& problem) const;

  const StageScreen* row_;
  bool onSelectScreen_ = true;
};

// "Map7"
std::string MapButtonName(int level);
