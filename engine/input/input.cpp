/*
 * Answers questions about fingers and the back key straight from the current runtime's input state
 * and keeps nothing itself, so without a runtime there are no touches and no held key.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

int Input::touchCount() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? static_cast<int>(rt->input().touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt || index < 0 || index >= static_cast<int>(rt->input().touches.size())) {
    // touchCount() copes with a missing runtime too, so the message then says 0.
    LogError("Input::GetTouch(" + std::to_string(index) + "): only " + std::to_string(touchCount()) +
             " touches are down");
    return {};
  }
  return {index, rt->input().touches[static_cast<size_t>(index)]};
}

bool Input::GetKey(KeyCode key) {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return false;
  switch (key) {
    case KeyCode::Escape:
      return rt->input().backHeld;
  }
  return false;
}

}  // namespace engine
