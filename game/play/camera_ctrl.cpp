#include "game/play/camera_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

namespace {
// Below the lower bound gives the lower bound, else above the upper gives the upper (as the game did,
// so marks set the wrong way round still give a definite answer).
float Clamp(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}
}  // namespace

void CameraCtrl::Start() { Player = engine::Runtime::Current().FindWithTag("Player"); }

void CameraCtrl::Update() {
  if (!Player) return;
  if (!farLeft || !farRight || !farHigh || !farLow) {
    if (!marksReported_) engine::LogError("CameraCtrl: a bound mark is missing; the camera does not follow");
    marksReported_ = true;
    return;
  }
  engine::Vec3 ball = Player->transform().position();
  float x = Clamp(ball.x, farLeft->transform().position().x, farRight->transform().position().x);
  float y = Clamp(ball.y, farLow->transform().position().y, farHigh->transform().position().y);
  transform().SetPosition({x, y, transform().position().z});
}

PWH_REGISTER(CameraCtrl) {
  c.Field("farLeft", &CameraCtrl::farLeft);
  c.Field("farRight", &CameraCtrl::farRight);
  c.Field("farHigh", &CameraCtrl::farHigh);
  c.Field("farLow", &CameraCtrl::farLow);
}
