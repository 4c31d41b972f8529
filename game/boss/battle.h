#pragma once
// What the boss level's behaviours share: finding the director and the pause by object name (each
// checked for the class the caller expects), the countdown label, and the music source.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/play/level_object.h"

class Managing;
class BossPause;

namespace battle {

// The director on "GameDirector", when it is the class `expected` ("Managing2"); otherwise empty, with
// one log line per holder.
engine::Ref<Managing> Director(const engine::Component& self, std::string_view expected, level::ReportOnce& report);

// The BossPause on "PauseManager"; empty, with one log line, when there is none.
engine::Ref<BossPause> Pause(const engine::Component& self);

// label, then the seconds to the nearest whole number (halves away from zero, never "-0"), then "초 전".
std::string CountdownLabel(std::string_view label, float seconds);

// Shows or hides a scene object the Parts name by field; a missing one is reported once, and the step
// that wanted it goes on without it.
void SetShown(const engine::Component& self, const engine::Ref<engine::GameObject>& object, bool shown,
              std::string_view what, level::ReportOnce& report);

}  // namespace battle
