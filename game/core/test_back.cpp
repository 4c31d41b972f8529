/*
 * Polls the back key on each Update and flips the panel, with the delay flag as the gate between
 * Update and the KeyTime coroutine.
 */
#include "game/core/test_back.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"

void TestBack::Update() {
  if (!menu::BackKeyHeld() || !delay) return;
  menu::BackSound();
  // The flag picks the direction, not the panel's real state.
  if (!panel) {
    if (Panel) Panel->SetActive(true);
    panel = true;
  } else {
    if (Panel) Panel->SetActive(false);
    panel = false;
  }
  StartCoroutine(KeyTime());
}

engine::Routine TestBack::KeyTime() {
  delay = false;
  co_await engine::Seconds(0.1);
  delay = true;
}

PWH_REGISTER(TestBack) {
  c.Field("Panel", &TestBack::Panel);
  c.Field("panel", &TestBack::panel);
  c.Field("delay", &TestBack::delay);
  c.Method("KeyTime", &TestBack::KeyTime);
}
