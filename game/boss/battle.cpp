/*
 * Gives the boss level's behaviours their lookups by object name, a countdown label and a
 * show/hide step. A failed lookup returns an empty Ref, so callers test the result and carry on.
 * Director and SetShown log through the caller's ReportOnce, while Pause logs on each failed call
 * and so suits a single lookup, as in Boss::Start.
 */
#include "game/boss/battle.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/boss/boss_pause.h"
#include "game/boss/managing.h"
#include "game/core/countdown.h"
#include "game/core/sound_manager.h"

namespace battle {

engine::Ref<Managing> Director(const engine::Component& self, std::string_view expected, level::ReportOnce& report) {
  auto object = engine::Runtime::Current().Find("GameDirector");
  if (!object) {
    report(self, "no object \"GameDirector\"; the director is not told");
    return {};
  }
  auto director = object->GetComponent<Managing>();
  if (!director) {
    report(self, "\"GameDirector\" has no director; the director is not told");
    return {};
  }
  // The component lookup accepts a director of any row, so the row's name decides: with
  // "Managing2" expected, a "Managing1" gives an empty Ref.
  if (director->row().name != expected) {
    report(self, "\"GameDirector\" holds " + std::string(director->row().name) + ", not " + std::string(expected) +
                     "; the director is not told");
    return {};
  }
  return director;
}

engine::Ref<BossPause> Pause(const engine::Component& self) {
  auto object = engine::Runtime::Current().Find("PauseManager");
  engine::Ref<BossPause> pause;
  if (object) pause = object->GetComponent<BossPause>();
  if (!pause) engine::LogWarning(level::Who(self) + ": no BossPause on an object \"PauseManager\"; the pause is not reached");
  return pause;
}

std::string CountdownLabel(std::string_view label, float seconds) {
  double rounded = CountdownSeconds(seconds);
  char number[32];
  // The value is already rounded, so the format only prints it; "%.0f" on a raw 2.5 can print 2
  // where the rule here wants 3.
  std::snprintf(number, sizeof number, "%.0f", rounded);
  return std::string(label) + number + "초 전";
}

void SetShown(const engine::Component& self, const engine::Ref<engine::GameObject>& object, bool shown,
              std::string_view what, level::ReportOnce& report) {
  if (!object) {
    report(self, "no " + std::string(what) + " set; it is not " + (shown ? "shown" : "hidden"));
    return;
  }
  object->SetActive(shown);
}

}  // namespace battle
