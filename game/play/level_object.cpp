/*
 * Shared steps for level objects: naming an object in the log, finding the ball, switching a
 * sprite and creating a template at a point. FindBall, ShowLook and Place answer missing scene
 * data with a warning built by Who and leave the caller an empty reference or an unchanged look.
 */
#include "game/play/level_object.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace level {

std::string Who(const engine::Component& self) {
  auto object = self.gameObject();
  return self.className() + " on '" + (object.IsNull() ? std::string("?") : object->Path()) + "'";
}

// The flag covers the whole ReportOnce, not one message: after a first report, a different problem
// sent through the same object stays quiet too.
void ReportOnce::operator()(const engine::Component& self, std::string_view problem) {
  if (done_) return;
  done_ = true;
  engine::LogWarning(Who(self) + ": " + std::string(problem));
}

engine::Ref<engine::GameObject> BallObject() { return engine::Runtime::Current().FindWithTag("Player"); }

engine::Ref<BallCtrl5> FindBall(const engine::Component& self) {
  engine::Ref<BallCtrl5> ball;
  if (auto object = BallObject()) ball = object->GetComponent<BallCtrl5>();
  if (!ball) engine::LogWarning(Who(self) + ": no ball (an object tagged Player with BallCtrl5); it stays idle");
  return ball;
}

void ShowLook(const engine::Component& self, const engine::Ref<engine::SpriteRenderer>& display,
              const std::vector<engine::SpriteRef>& sprites, size_t index, ReportOnce& report) {
  if (!display) {
    report(self, "no sprite display; its look does not change");
    return;
  }
  // With one sprite in the list, look 1 is reported and the current look stays.
  if (index >= sprites.size()) {
    report(self, "sprites has " + std::to_string(sprites.size()) + " entries, look " + std::to_string(index) +
                     " is not shown");
    return;
  }
  display->sprite = sprites[index];
}

engine::Ref<engine::GameObject> Place(const engine::Component& self, const std::string& templatePath,
                                      engine::Vec2 at) {
  if (templatePath.empty()) {
    engine::LogWarning(Who(self) + ": no template set; nothing created");
    return {};
  }
  auto made = engine::Instantiate(templatePath);
  // Callers may get an empty reference, so the position is set only when something was created.
  if (made) made->transform().SetPosition({at.x, at.y, 0});
  return made;
}

}  // namespace level
