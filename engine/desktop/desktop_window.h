#pragma once
// DesktopWindow: the game's picture and the player's hands on a desktop. A system of the runtime: in
// the input phase it takes the window's events (mouse, touch, keys, closing, focus, resizing), at the
// render phase it paints the frame and shows it.
//
// It draws into a window, or into an offscreen picture (the software renderer on a surface, with no
// display at all) for tests and benchmarks; both paint the same way and take the same events.
//
// Window events: closing asks the game to quit through its own quit path (the quit saves run); losing
// focus or being minimised sends the app to the background, coming back resumes it, as a phone does;
// F11 switches full screen. While a script drives the game (playerInput off) the mouse, the keys and
// focus changes are left out, so the script plays as it does headless; closing still quits.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/system.h"
#include "engine/desktop/letterbox.h"
#include "engine/desktop/pointer_input.h"
#include "engine/desktop/scene_painter.h"
#include "engine/desktop/sdl_handles.h"
#include "engine/desktop/sprite_textures.h"
#include "engine/desktop/text_painter.h"

namespace engine {
class Runtime;
}

namespace engine::desktop {

struct WindowOptions {
  bool offscreen = false;
  // The window's size in pixels; 0 fits it to the display. Offscreen: the picture's size (0: 1280 x 720).
  int width = 0, height = 0;
  bool software = false;  // the software renderer in a window too
  bool vsync = true;
  bool playerInput = true;
  std::string title = "Purlwickhopper";
};

class DesktopWindow : public EngineSystem {
 public:
  // Null, with the reason in `error`, when no display or renderer can be had. The font is found from
  // the runtime's settings.
  static std::unique_ptr<DesktopWindow> Create(Runtime& runtime, const WindowOptions& options, std::string& error);
  ~DesktopWindow() override;

  void Input() override;
  void Render() override;

  // Takes the pending events now (outside a frame, the interactive loop while minimised).
  void PumpEvents();
  // Waits up to `ms` for an event and takes what came.
  void WaitForEvents(int ms);

  // The frame as it stands, painted afresh (the last shown one may be gone from the renderer).
  SurfaceHandle Capture();
  // Capture() into a PNG file. False, with the reason, when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

  // The game's screen size becomes the logical screen that the picture shows.
  void SetLogicalSize(int width, int height);
  void SetPlayerInput(bool on) { playerInput_ = on; }
  void ToggleFullScreen();

  bool minimised() const;
  bool vsync() const { return vsync_; }
  bool inBackground() const { return background_; }
  const Letterbox& letterbox();
  SDL_Renderer* renderer() const { return renderer_.get(); }
  TextPainter& text() { return *text_; }
  SpriteTextures& sprites() { return *sprites_; }
  PointerInput& pointer() { return pointer_; }

 private:
  explicit DesktopWindow(Runtime& runtime) : runtime_(runtime) {}
  void Handle(const SDL_Event& event);
  void GoToBackground(bool background);
  void Paint();
  Vec2 WindowSize() const;

  Runtime& runtime_;
  std::unique_ptr<SdlSubsystem> video_;
  WindowHandle window_;
  SurfaceHandle target_;  // offscreen: the picture the software renderer draws into
  RendererHandle renderer_;
  std::unique_ptr<SpriteTextures> sprites_;
  std::unique_ptr<TextPainter> text_;
  std::unique_ptr<ScenePainter> painter_;
  PointerInput pointer_;
  Letterbox box_;
  bool vsync_ = false;
  bool playerInput_ = true;
  bool background_ = false;
  bool inFrame_ = false;
};

}  // namespace engine::desktop
