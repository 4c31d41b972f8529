/*
 * Answers the static Time queries from the current runtime's Clock, looked up anew on each call,
 * so a runtime must exist first.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
Clock& C() { return Runtime::Current().clock(); }
}  // namespace

float Time::deltaTime() {
  const Clock& c = C();
  // Narrowed to float: with the default clock a physics call sees 0.02 whatever the frame's
  // length.
  return static_cast<float>(c.inPhysics ? c.fixedDelta : c.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(C().fixedDelta); }
double Time::time() { return C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
float Time::timeScale() { return static_cast<float>(C().timeScale); }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return C().frame; }

}  // namespace engine
