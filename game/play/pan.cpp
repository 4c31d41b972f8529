/*
 * Flashes a sprite on three independent timers set up in Start. Each timer calls an Attackco
 * method, which starts a coroutine by name, and the three named coroutines share one Flash
 * routine.
 */
#include "game/play/pan.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

void Pan::Start() {
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
  // The first delay equals the interval, so calls fall at 4, 5, 8, 10 and 12 s; two timers meet at
  // 8 s and all three at 40 s.
  InvokeRepeating("Attackco", 4, 4);
  InvokeRepeating("Attackco1", 5, 5);
  InvokeRepeating("Attackco2", 8, 8);
}

void Pan::Attackco() { StartCoroutine("AttackTime"); }
void Pan::Attackco1() { StartCoroutine("AttackTime1"); }
void Pan::Attackco2() { StartCoroutine("AttackTime2"); }

engine::Routine Pan::AttackTime() { return Flash(); }
engine::Routine Pan::AttackTime1() { return Flash(); }
engine::Routine Pan::AttackTime2() { return Flash(); }

engine::Routine Pan::Flash() {
  co_await engine::Seconds(0);
  level::ShowLook(*this, sprite, sprites, 1, lookProblem_);
  co_await engine::Seconds(0.2);
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
}

PWH_REGISTER(Pan) {
  c.Field("sprites", &Pan::sprites);
  c.Method("Attackco", &Pan::Attackco);
  c.Method("Attackco1", &Pan::Attackco1);
  c.Method("Attackco2", &Pan::Attackco2);
  c.Method("AttackTime", &Pan::AttackTime);
  c.Method("AttackTime1", &Pan::AttackTime1);
  c.Method("AttackTime2", &Pan::AttackTime2);
}
