#pragma once
// Small helpers the level objects share: finding the ball by its tag, showing one of a list of looks,
// and reporting a problem of the scene data once per object instead of once per frame.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/ball_ctrl5.h"

namespace level {

// "Class on 'Path/Of/Object'", for log lines.
std::string Who(const engine::Component& self);

// Logs a data problem the first time only; later calls stay quiet, so a per-frame step with a missing
// mark does not flood the log.
class ReportOnce {
 public:
  void operator()(const engine::Component& self, std::string_view problem);

 private:
  bool done_ = false;
};

// The object tagged "Player".
engine::Ref<engine::GameObject> BallObject();
// The ball's BallCtrl5; empty, with one log line naming `self`, when the level has no ball.
engine::Ref<BallCtrl5> FindBall(const engine::Component& self);

// Shows sprites[index] on the display; a missing display or a list too short is reported (once).
void ShowLook(const engine::Component& self, const engine::Ref<engine::SpriteRenderer>& display,
              const std::vector<engine::SpriteRef>& sprites, size_t index, ReportOnce& report);

// Creates the template and puts it at (x, y, 0); empty (logged) when the template is missing.
engine::Ref<engine::GameObject> Place(const engine::Component& self, const std::string& templatePath,
                                      engine::Vec2 at);

}  // namespace level
