#include "engine/desktop/front_end.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/desktop/desktop_audio.h"
#include "engine/desktop/desktop_device.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/runner/runner.h"

namespace engine::desktop {

WindowOptions WindowOptionsFromSettings(Runtime& runtime) {
  const Settings& settings = Settings::Of(runtime);
  WindowOptions o;
  o.width = std::max(0, settings.GetInt("windowWidth", 0));
  o.height = std::max(0, settings.GetInt("windowHeight", 0));
  const std::string renderer = settings.GetString("renderer", "auto");
  if (renderer != "auto" && renderer != "software") {
    LogWarning("settings: renderer '" + renderer + "' is not auto or software; taking auto");
  }
  o.software = renderer == "software";
  return o;
}

DesktopWindow* OpenDesktop(Runtime& runtime, const DesktopOptions& options, std::string& error) {
  std::unique_ptr<DesktopWindow> made = DesktopWindow::Create(runtime, options.window, error);
  if (!made) return nullptr;
  DesktopWindow* window = runtime.AddSystem(std::move(made));

  // The device reaches the window through the runtime, so it never holds a window that is gone.
  Runtime* rt = &runtime;
  Device::Of(runtime).UseBackend(std::make_unique<DesktopDevice>(
      [rt](int width, int height, bool) {
        if (auto* w = rt->GetSystem<DesktopWindow>()) w->SetLogicalSize(width, height);
      },
      !options.window.offscreen));

  if (options.sound) {
    std::string why;
    if (auto audio = DesktopAudio::Open(why)) {
      AudioSystem::Of(runtime).SetBackend(std::move(audio));
    } else {
      Log("audio: no sound device (" + why + "); the game plays silent");
    }
  }
  return window;
}

void PlayInteractive(Runtime& runtime) {
  auto* window = runtime.GetSystem<DesktopWindow>();
  if (!window) {
    while (!runtime.quitRequested()) runtime.Step();
    return;
  }
  window->SetPlayerInput(true);
  const double nominal = runtime.clock().frameDelta;  // the settings' frame rate: the cap
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!runtime.quitRequested()) {
    if (window->minimised()) {
      // A phone runs no frames in the background; neither does a minimised window.
      window->WaitForEvents(100);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(start - last) / frequency;
    last = start;
    runtime.clock().frameDelta = std::clamp(elapsed, 0.001, 0.1);
    runtime.Step();
    // Vsync paces the frames where the display really waits; the cap covers renderers that claim it
    // and do not (virtual displays), and those without it.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < nominal - 0.001) SDL_Delay(static_cast<Uint32>((nominal - spent) * 1000.0));
  }
  runtime.clock().frameDelta = nominal;
}

void InstallFrontEnd() {
  SetFrontEnd({[](Runtime& runtime, const RunnerOptions& options) {
                 DesktopOptions desktop;
                 desktop.window = WindowOptionsFromSettings(runtime);
                 // A script (or a count of frames) drives the game: the player's hands stay out of it.
                 desktop.window.playerInput = !options.script && !options.frames && !options.seconds;
                 std::string error;
                 return OpenDesktop(runtime, desktop, error) ? std::string() : error;
               },
               PlayInteractive});
}

}  // namespace engine::desktop
