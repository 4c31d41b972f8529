/*
 * Reads the display size from the current runtime's config, or from a default-constructed one when
 * there is no runtime.
 */
#include "engine/input/screen.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
const RuntimeConfig& CurrentConfig() {
  // Static, because the returned reference must outlive the call.
  static const RuntimeConfig defaults;
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->config() : defaults;
}
}  // namespace

int Screen::width() { return CurrentConfig().screenWidth; }
int Screen::height() { return CurrentConfig().screenHeight; }

}  // namespace engine
