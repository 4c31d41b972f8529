/*
 * Opens the game's window, or an offscreen surface drawn in software, feeds SDL events to the
 * runtime and paints the scene. Create builds the video subsystem, the drawing target, the
 * renderer and then the painters, each needing the one before. In a frame, Input drains the event
 * queue and hands the pointer state to the runtime's input, and Render later paints and presents.
 * The logical screen size lives in the runtime's config; letterbox() maps it onto the real output
 * and is asked again before each paint and pointer event, so size changes are picked up there.
 */
#include "engine/desktop/desktop_window.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/desktop/font_finder.h"
#include "engine/platform/settings.h"

namespace engine::desktop {
namespace {

// The SDL video drivers that draw nowhere. SDL falls back to them when there is no display, so one of
// them counts as a display only when it was asked for by name (SDL_VIDEODRIVER).
bool IsNullDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL driver names are compared without regard to case; with the variable unset or no driver
// running the answer is false.
bool AskedFor(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

// The largest window of the logical screen's shape that leaves some of the display free around it.
void FitToDisplay(int logicalWidth, int logicalHeight, int& width, int& height) {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1280, 720};
  const float room = 0.9f;
  // The tighter side decides. A 2560x1440 logical screen on a 1280x720 usable area gives 1152 /
  // 2560 = 0.45 both ways, so the window is 1152x648.
  float scale = std::min(usable.w * room / logicalWidth, usable.h * room / logicalHeight);
  width = std::max(320, static_cast<int>(logicalWidth * scale));
  height = std::max(180, static_cast<int>(logicalHeight * scale));
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Create(Runtime& runtime, const WindowOptions& options,
                                                     std::string& error) {
  std::unique_ptr<DesktopWindow> w(new DesktopWindow(runtime));
  w->playerInput_ = options.playerInput;
  const int logicalWidth = runtime.config().screenWidth, logicalHeight = runtime.config().screenHeight;
  if (options.offscreen) {
    w->video_ = std::make_unique<SdlSubsystem>(SDL_INIT_EVENTS);
    if (!w->video_->held()) {
      error = "SDL could not start its events: " + w->video_->error();
      return nullptr;
    }
    // Width and height fall back separately here, unlike the visible window below, where one
    // missing side makes both be computed.
    const int width = options.width > 0 ? options.width : 1280, height = options.height > 0 ? options.height : 720;
    w->target_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The software renderer draws straight into target_'s pixels, so the surface has to outlive
    // it.
    if (w->target_) w->renderer_.reset(SDL_CreateSoftwareRenderer(w->target_.get()));
    if (!w->renderer_) {
      error = std::string("no offscreen renderer: ") + SDL_GetError();
      return nullptr;
    }
  } else {
    // Without a display SDL falls back to a driver that draws nowhere (and its probes print lines of
    // their own), so a desktop with neither X nor Wayland is told so before SDL is asked.
    const bool anyDisplay = std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!anyDisplay) {
      error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless to "
              "play without one";
      return nullptr;
    }
    w->video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start successfully on a driver that shows nothing, so success alone is not enough:
    // an unrequested "dummy" is refused, while SDL_VIDEODRIVER=dummy goes through.
    if (!w->video_->held() || (IsNullDriver(driver) && !AskedFor(driver))) {
      error = "no display to open a window on" +
              (w->video_->held() ? std::string() : " (" + w->video_->error() + ")") +
              "; run with --headless to play without one";
      return nullptr;
    }
    // SDL holds the screen saver off by itself; here only the game's keep-awake request does.
    SDL_EnableScreenSaver();
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) FitToDisplay(logicalWidth, logicalHeight, width, height);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE));
    if (!w->window_) {
      error = std::string("the window cannot be opened (") + SDL_GetError() + "); run with --headless to play without one";
      return nullptr;
    }
    // A driver that draws nowhere gets the software renderer straight away, on a plain framebuffer:
    // probing it for GL loads GL libraries that a window nobody sees does not need.
    if (IsNullDriver(driver)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!options.software && !IsNullDriver(driver)) {
      Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, flags));
    }
    // Reached with no renderer when software was asked for, when the driver draws nowhere, or when
    // the accelerated one could not be made.
    if (!w->renderer_) w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!w->renderer_) {
      error = std::string("no renderer for the window: ") + SDL_GetError();
      return nullptr;
    }
    SDL_RendererInfo info{};
    // Read back from the renderer, since asking for vsync does not guarantee getting it.
    if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  SDL_SetRenderDrawBlendMode(w->renderer_.get(), SDL_BLENDMODE_BLEND);
  w->sprites_ = std::make_unique<SpriteTextures>(w->renderer_.get());
  w->text_ = std::make_unique<TextPainter>(w->renderer_.get(), FindFont(Settings::Of(runtime)));
  w->painter_ = std::make_unique<ScenePainter>(w->renderer_.get(), *w->sprites_, *w->text_);
  // Sets the box and the pointer's pixel ratio before the first event can arrive.
  w->letterbox();
  return w;
}

DesktopWindow::~DesktopWindow() = default;

// The size in window units, which on a high-density display can differ from the renderer's pixels.
// Each side is at least 1 because letterbox() divides by it.
Vec2 DesktopWindow::WindowSize() const {
  int w = 1, h = 1;
  if (window_) {
    SDL_GetWindowSize(window_.get(), &w, &h);
  } else if (target_) {
    w = target_->w;
    h = target_->h;
  }
  return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
}

const Letterbox& DesktopWindow::letterbox() {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  // The fit is redone only when the output or the logical screen has changed, which makes calling
  // this for every event cheap.
  if (ow != box_.outputWidth || oh != box_.outputHeight || runtime_.config().screenWidth != box_.logicalWidth ||
      runtime_.config().screenHeight != box_.logicalHeight) {
    box_ = Letterbox::Fit(runtime_.config().screenWidth, runtime_.config().screenHeight, ow, oh);
  }
  Vec2 window = WindowSize();
  // Output pixels per window unit: a window 1280 units wide with an output of 2560 pixels gives 2.
  pointer_.SetPixelRatio({static_cast<float>(ow) / window.x, static_cast<float>(oh) / window.y});
  return box_;
}

void DesktopWindow::SetLogicalSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // The config has to change first, as letterbox() reads the new size from there.
  runtime_.SetScreenSize(width, height);
  letterbox();
}

void DesktopWindow::ToggleFullScreen() {
  if (!window_) return;
  // The desktop full-screen flag contains the plain full-screen bit, so a non-zero result covers
  // both kinds.
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    LogWarning(std::string("window: full screen cannot be switched: ") + SDL_GetError());
  }
}

bool DesktopWindow::minimised() const {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

void DesktopWindow::GoToBackground(bool background) {
  // Minimising can bring both a minimised and a focus-lost event; only the first one that changes
  // the state reaches the game, so pauses and resumes alternate.
  if (background == background_) return;
  background_ = background;
  // Touches are lifted before the game hears of the pause, because their release may never be
  // delivered to a window in the background.
  if (background) pointer_.LiftAll();
  runtime_.SendApplicationPause(background);
}

void DesktopWindow::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Inside a frame the quit goes out at its end, as the game's own quit does.
      if (inFrame_) {
        runtime_.RequestQuit();
      } else if (!runtime_.quitRequested()) {
        // Outside a frame, for example from WaitForEvents, there is no frame end to wait for, so
        // the quit is sent at once, unless it already went out.
        runtime_.SendApplicationQuit();
      }
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          letterbox();
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          // Without player input, losing focus does not pause the game.
          if (playerInput_) GoToBackground(true);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          // Focus gained while the window is still minimised does not resume the game.
          if (playerInput_ && !minimised()) GoToBackground(false);
          return;
        default:
          return;
      }
    case SDL_KEYDOWN:
      // Key repeats are excluded, or holding F11 would flip the mode over and over.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        ToggleFullScreen();
        return;
      }
      break;
    default:
      break;
  }
  // Window and quit events returned above; what is left, including keys other than a fresh F11
  // press, goes to the pointer code with the current box and window size.
  if (playerInput_) pointer_.Handle(e, runtime_, letterbox(), WindowSize());
}

void DesktopWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void DesktopWindow::WaitForEvents(int ms) {
  SDL_Event e;
  // Sleeps until one event comes or ms milliseconds pass; that event is already off the queue, so
  // it is handled here before the rest are drained.
  if (SDL_WaitEventTimeout(&e, ms)) Handle(e);
  PumpEvents();
}

void DesktopWindow::Input() {
  // The flag is up only while events are pumped, which makes a quit arriving now wait for the end
  // of the frame.
  inFrame_ = true;
  PumpEvents();
  inFrame_ = false;
  // Applied once the queue is empty, so Update sees the result of all events pumped this frame.
  if (playerInput_) pointer_.Apply(runtime_.input());
}

void DesktopWindow::Paint() { painter_->Paint(runtime_, letterbox(), pointer_.pressedButton()); }

void DesktopWindow::Render() {
  Paint();
  SDL_RenderPresent(renderer_.get());
}

// Paints a fresh picture and returns a copy of it, or null when the copy fails. The picture is
// presented either way.
SurfaceHandle DesktopWindow::Capture() {
  Paint();
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  // Pixels are read before presenting, since the back buffer's content is undefined afterwards.
  // Surface and read use the same pixel format, and pitch gives the true row length.
  if (shot && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    shot.reset();
  }
  SDL_RenderPresent(renderer_.get());
  return shot;
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  SurfaceHandle shot = Capture();
  if (!shot) {
    error = std::string("the picture cannot be read back: ") + SDL_GetError();
    return false;
  }
  // IMG_SavePNG gives 0 on success. The surface is freed on every path by its handle.
  if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
    error = "cannot write the screenshot '" + file.string() + "': " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine::desktop
