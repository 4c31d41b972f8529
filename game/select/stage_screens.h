#pragma once
// The select screens' per-stage table, read by the one behaviour registered as Stage1StartManager ..
// Stage20StartManager: the record of the stage's level flags, what opens its first level, its
// first-visit rule and the information panel that rule opens.

#include <span>
#include <string_view>

#include "game/select/save_field_name.h"

// The objects an information panel shows and hides; each stage's panel uses some of them.
enum class InformObject { InformPanel, InformDown, InformUp1, Inform1, Informnext, InformUp2 };
inline constexpr int kInformObjects = 6;
std::string_view InformObjectName(InformObject object);

struct PanelStep {
  enum class Kind { Click, BackClick, ShowBanner, HideBanner, Show, Hide };
  Kind kind;
  InformObject object = InformObject::InformPanel;  // what Show and Hide act on
};

// A panel: its fields in declaration order and each handler's steps in order.
struct InformPanelDesign {
  std::span<const InformObject> fields;
  std::span<const PanelStep> open;   // InformUp
  std::string_view closeHandler;     // "Informdown" or "InformDown"
  std::span<const PanelStep> close;
  std::span<const PanelStep> next;   // InformNext; empty on a one-page panel
};

enum class FirstVisit {
  None,     // the screen keeps no first-visit flag
  Counted,  // the flag is raised and saved, nothing is shown
  Panel,    // the flag is raised, the panel opens, and it is saved
};

struct StageScreen {
  int stage = 1;
  std::string_view name;  // "Stage6StartManager"
  SaveRecord levels = SaveRecord::First;  // Clear<s>_1 .. Clear<s>_20, and the StageLeaf a start resets
  // Level 1 opens when `gate` equals `gateValue` (a boss clear value of the stage before). Stage 1 has
  // no gate: its Map1 is never marked, and StartMap1_1 goes on while its own Clear1_1 is 0 or 1 and
  // leaves the effects source playing.
  SaveFieldName gate;
  int gateValue = 0;
  FirstVisit firstVisit = FirstVisit::None;
  SaveFieldName visitFlag;                  // Stage<s>, where the screen keeps one
  const InformPanelDesign* panel = nullptr;  // with FirstVisit::Panel
  bool panelFieldsFirst = false;            // the panel's fields are declared before Map1 .. Map20

  bool hasGate() const { return !gate.name.empty(); }
};

inline constexpr int kStages = 20;
std::span<const StageScreen> StageScreens();  // stages 1 .. 20, in order
