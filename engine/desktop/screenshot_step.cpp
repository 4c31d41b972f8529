// The runner's {"screenshot": "FILE.png"} step: writes what the player sees at that point of the script
// (the window's whole picture, bars included) to a PNG file. It needs the window: a headless run stops
// there with a message.

#include "engine/core/runtime.h"
#include "engine/desktop/desktop_window.h"
#include "engine/runner/runner.h"

namespace engine::desktop {
namespace {

std::string CheckScreenshot(const Json& v) {
  if (!v.is_string()) return "expects a PNG file name";
  const std::string file = v.get<std::string>();
  return file.size() > 4 && file.ends_with(".png") ? "" : "expects a PNG file name (FILE.png)";
}

std::string RunScreenshot(Runtime& runtime, const Json& v, std::ostream&) {
  auto* window = runtime.GetSystem<DesktopWindow>();
  if (!window) return "a screenshot needs the window: run without --headless";
  std::string error;
  return window->SaveScreenshot(v.get<std::string>(), error) ? "" : error;
}

[[maybe_unused]] const bool kRegistered = RegisterScriptStep("screenshot", {CheckScreenshot, RunScreenshot});

}  // namespace
}  // namespace engine::desktop
