/*
 * Starts the coroutine that waits for the main scene, then sets up the display; Start itself does
 * not wait, so the display settings apply during the delay.
 */
#include "game/core/start_s.h"

#include "engine/platform/device.h"
#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"

void StartS::Start() {
  StartCoroutine(StartDelay());
  auto& device = engine::Device::Current();
  device.SetKeepScreenOn(true);
  device.SetResolution(kWidth, kHeight, true);
}

engine::Routine StartS::StartDelay() {
  co_await engine::Seconds(DelayTime);
  menu::Load("Main");
}

PWH_REGISTER(StartS) {
  c.Field("DelayTime", &StartS::DelayTime);
  c.Method("StartDelay", &StartS::StartDelay);
}
