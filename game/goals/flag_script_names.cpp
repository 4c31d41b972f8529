// Registers the goal flag under the names the level scenes use, FlagScript1 .. FlagScript260, each
// with its own row of the per-level table and only the panels its level has.

#include <string>

#include "engine/scene/registry.h"
#include "game/goals/flag_script.h"

namespace {

void Describe(engine::ClassBuilder<FlagScript>& c, const GoalLevel& row) {
  c.Field("Panel1", &FlagScript::Panel1);
  c.Field("Panel2", &FlagScript::Panel2);
  c.Field("Panel3", &FlagScript::Panel3);
  c.Field("Panel4", &FlagScript::Panel4);
  if (row.leaves >= 4) c.Field("Panel5", &FlagScript::Panel5);
  if (row.leaves >= 5) c.Field("Panel6", &FlagScript::Panel6);
  c.Field("LeafPlus", &FlagScript::LeafPlus);
  c.Field("AlreadyLeafPlus", &FlagScript::AlreadyLeafPlus);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<FlagScript>(
    GoalLevels(), [](const GoalLevel& row) { return "FlagScript" + std::to_string(row.number); }, &Describe);

}  // namespace
