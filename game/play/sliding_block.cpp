/*
 * Moves a platform by one frame, with two flags held by the caller choosing the direction. Each
 * call reads the marks afresh and writes the position at most once. When the new position reaches
 * or passes a mark the flags swap, so the next call turns round.
 */
#include "game/play/sliding_block.h"

#include "engine/core/time.h"

namespace level {

namespace {
float Along(engine::Vec3 p, Axis axis) { return axis == Axis::X ? p.x : p.y; }
engine::Vec3 With(engine::Vec3 p, Axis axis, float value) {
  (axis == Axis::X ? p.x : p.y) = value;
  return p;
}
}  // namespace

void Slide(engine::Behaviour& self, const engine::Ref<BallCtrl5>& ball, Axis axis, SlideState state,
           ReportOnce& missingMark) {
  if (ball.IsNull() || ball->Stop) return;
  if (ball.IsGone()) return;
  if (!state.toward || !state.back) {
    missingMark(self, "a mark is missing; the platform does not move");
    return;
  }
  auto& t = self.transform();
  engine::Vec3 here = t.position();
  float at = Along(here, axis);
  float towardMark = Along(state.toward->transform().position(), axis);
  float backMark = Along(state.back->transform().position(), axis);
  float step = state.moveSpeed * engine::Time::deltaTime();
  // The step is not clamped. With the mark at 5, a platform at 4.9 and a step of 0.2 it lands on
  // 5.1 and the flags swap.
  if (at <= towardMark && state.towardFlag) {
    float next = at + step;
    t.SetPosition(With(here, axis, next));
    if (next >= towardMark) {
      state.towardFlag = false;
      state.backFlag = true;
    }
  } else if (at >= backMark && state.backFlag) {
    float next = at - step;
    t.SetPosition(With(here, axis, next));
    if (next <= backMark) {
      state.towardFlag = true;
      state.backFlag = false;
    }
  }
}

}  // namespace level
