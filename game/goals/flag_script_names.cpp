// Registers the goal flag under the names the level scenes use, FlagScript1 .. FlagScript260, each
// with its own row of the per-level table and only the panels its level has.

#include <memory>
#include <string>

#include "engine/scene/registry.h"
#include "game/goals/flag_script.h"

namespace {

template <int Leaves>
void Describe(engine::ClassBuilder<FlagScript>& c) {
  c.Field("Panel1", &FlagScript::Panel1);
  c.Field("Panel2", &FlagScript::Panel2);
  c.Field("Panel3", &FlagScript::Panel3);
  c.Field("Panel4", &FlagScript::Panel4);
  if constexpr (Leaves >= 4) c.Field("Panel5", &FlagScript::Panel5);
  if constexpr (Leaves >= 5) c.Field("Panel6", &FlagScript::Panel6);
  c.Field("LeafPlus", &FlagScript::LeafPlus);
  c.Field("AlreadyLeafPlus", &FlagScript::AlreadyLeafPlus);
}

void (*DescriberFor(int leaves))(engine::ClassBuilder<FlagScript>&) {
  switch (leaves) {
    case 4:
      return &Describe<4>;
    case 5:
      return &Describe<5>;
    default:
      return &Describe<3>;
  }
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const GoalLevel& row : GoalLevels()) {
    const GoalLevel* own = &row;
    engine::Registry::Global().Register<FlagScript>(
        "FlagScript" + std::to_string(row.number), DescriberFor(row.leaves),
        [own] { return std::shared_ptr<engine::Component>(engine::Component::Create<FlagScript>(*own)); });
  }
  return true;
}();

}  // namespace
