/*
 * Each Update returns at once unless the back key is held, then plays the sound and works with the
 * data controller's Back flag. The main screen reads the flag to choose between quitting and
 * opening a window. The other two clear it before loading "Main", so a window already open does
 * not turn the next press there into a quit.
 */
#include "game/core/back_buttons.h"

#include "engine/platform/device.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/menu_steps.h"

void MainBackButton::Update() {
  if (!menu::BackKeyHeld()) return;
  auto controller = DataController::Instance();
  if (controller->Back) {
    menu::BackSound();
    controller->Back = false;
    engine::Device::Current().Quit();
  } else {
    menu::BackSound();
    // Back is still false when this returns, because the coroutine waits 0.1 s before raising it.
    controller->BackTime();
    controller->Back = false;
  }
}

void StageBackButton::Update() {
  if (!menu::BackKeyHeld()) return;
  menu::BackSound();
  DataController::Instance()->Back = false;
  menu::ShowBanner();
  menu::Load("Main");
  menu::ShowCounters();
}

void BackButton::Update() {
  if (!menu::BackKeyHeld()) return;
  menu::BackSound();
  DataController::Instance()->Back = false;
  menu::ShowBanner();
  menu::MainMusic();
  menu::Load("Main");
  menu::NoAdsTimer();
  menu::ShowCounters();
}

PWH_REGISTER(MainBackButton) {}
PWH_REGISTER(StageBackButton) {}
PWH_REGISTER(BackButton) {}
