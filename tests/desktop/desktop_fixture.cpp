/*
 * Opens the desktop window offscreen for a test, turns scene positions into output pixels, and
 * feeds SDL's event queue in the player's place. A test constructs the harness, calls Open, loads
 * a scene and then uses the helpers, which need the window that Open stores. Pushed events take
 * effect only when the test runs a frame.
 */
#include "desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ads_manager.h"

namespace desktoptest {

void UseNullDrivers() {
  // The last argument replaces a value already set in the environment, so a developer's own driver
  // choice does not reach the tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

Rgb Picture::At(int x, int y) const {
  // A point outside the picture reads as black instead of reading past the surface.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  // The pitch is a row's length in bytes and may include padding, so the row is found with a byte
  // pointer before pixels are read as 32-bit values.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(p, surface_->format, &r, &g, &b);
  return {r, g, b};
}

Rgb Picture::Around(int x, int y) const {
  Rgb sum;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      Rgb c = At(x + dx, y + dy);
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
    }
  }
  // Always divides by 9, and pixels outside count as black: at the corner of a white picture only
  // four count, giving 4 * 255 / 9 = 113.
  return {sum.r / 9, sum.g / 9, sum.b / 9};
}

bool IsBackground(Rgb c) {
  // Allows each channel to be off by up to 3, so small rounding differences in drawing still count
  // as background.
  auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
  const SDL_Color bg = engine::desktop::ScenePainter::kBackground;
  return near(c.r, bg.r) && near(c.g, bg.g) && near(c.b, bg.b);
}

DesktopHarness::DesktopHarness(bool gameAssets) {
  UseNullDrivers();
  if (gameAssets) {
    h.config.assetDirs = {engine::DefaultAssetsDir(), h.assetsDir()};
    // The flag is static and would otherwise carry over from an earlier test in the same process.
    AdsManager::isAdsLoaded = false;  // a fresh run of the app
  }
}

DesktopHarness::~DesktopHarness() = default;

bool DesktopHarness::Open(int width, int height, bool sound) {
  engine::desktop::DesktopOptions options;
  options.window.offscreen = true;
  options.window.width = width;
  options.window.height = height;
  options.sound = sound;
  std::string error;
  window = engine::desktop::OpenDesktop(h.rt(), options, error);
  EXPECT_TRUE(window) << error;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // nothing left over from an earlier test
  return window != nullptr;
}

SDL_Point DesktopHarness::Output(engine::Vec2 logical) {
  engine::Vec2 p = window->letterbox().ToOutput(logical);
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

SDL_Point DesktopHarness::OutputOfWorld(engine::Vec2 world) {
  auto camera = engine::Camera::main();
  EXPECT_TRUE(camera);
  // EXPECT_TRUE records the failure but does not stop the function, so the null camera still has
  // to be caught here.
  if (!camera) return {};
  return Output(camera->WorldToScreenPoint(world).xy());
}

SDL_Rect DesktopHarness::OutputRect(const std::string& path) {
  auto rect = h.Get<engine::RectTransform>(path);
  EXPECT_TRUE(rect) << path;
  if (!rect) return {};
  engine::Rect r = rect->screenRect();
  // Logical y grows upward and output y downward, so the top edge is min.y plus the height. At
  // 1280 x 720, scale 0.5, a 400 x 200 rectangle with its minimum at (1080, 620) has its top left
  // at logical (1080, 820), which is output (540, 310), and measures 200 x 100.
  SDL_Point topLeft = Output({r.min.x, r.min.y + r.size.y});
  float scale = window->letterbox().scale;
  return {topLeft.x, topLeft.y, static_cast<int>(r.size.x * scale), static_cast<int>(r.size.y * scale)};
}

// SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out and a
// negative value is an error.
void DesktopHarness::Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

namespace {
SDL_Event LeftButton(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = at.x;
  e.button.y = at.y;
  return e;
}
}  // namespace

void DesktopHarness::MouseDown(SDL_Point at) { Push(LeftButton(SDL_MOUSEBUTTONDOWN, at)); }

void DesktopHarness::MouseMove(SDL_Point at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = at.x;
  e.motion.y = at.y;
  // Marks the left button as held, so the motion describes a drag.
  e.motion.state = SDL_BUTTON_LMASK;
  Push(e);
}

void DesktopHarness::MouseUp(SDL_Point at) { Push(LeftButton(SDL_MOUSEBUTTONUP, at)); }

// Both events are queued before any frame runs, so the press and the release arrive together.
void DesktopHarness::Click(SDL_Point at) {
  MouseDown(at);
  MouseUp(at);
}

void DesktopHarness::Key(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  Push(e);
}

}  // namespace desktoptest
