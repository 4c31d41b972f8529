#pragma once
// The desktop front end on a test runtime: an offscreen picture (the software renderer on a surface, no
// display needed), SDL's dummy sound driver, and helpers to read pixels where a logical point lands
// and to push the mouse and key events a player would make.

#include <SDL2/SDL.h>

#include <string>

#include "engine/desktop/front_end.h"
#include "engine/render/color.h"
#include "support/harness.h"

namespace desktoptest {

// SDL's drivers that need no display and no sound card, set before SDL starts anything.
void UseNullDrivers();

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Picture {
 public:
  explicit Picture(engine::desktop::SurfaceHandle surface) : surface_(std::move(surface)) {}
  bool valid() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb At(int x, int y) const;
  // The mean of the 3 x 3 pixels around (x, y).
  Rgb Around(int x, int y) const;
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  engine::desktop::SurfaceHandle surface_;
};

class DesktopHarness {
 public:
  // `gameAssets`: the game's own assets under the test's folder (the test's files layered over them).
  explicit DesktopHarness(bool gameAssets = true);
  ~DesktopHarness();

  // Opens the offscreen picture of `width` x `height` output pixels. False (and a test failure) if not.
  bool Open(int width = 1280, int height = 720, bool sound = false);

  pwhtest::Harness h;
  engine::desktop::DesktopWindow* window = nullptr;

  Picture Capture() { return Picture(window->Capture()); }
  // Where a logical point (origin bottom-left) lands in the picture, and a world point through the
  // main camera.
  SDL_Point Output(engine::Vec2 logical);
  SDL_Point OutputOfWorld(engine::Vec2 world);
  // The object's rectangle in output pixels.
  SDL_Rect OutputRect(const std::string& path);

  // The player's hands: events go to SDL's queue and reach the game in the next frame's input phase.
  void MouseDown(SDL_Point at);
  void MouseMove(SDL_Point at);
  void MouseUp(SDL_Point at);
  void Click(SDL_Point at);
  void Key(SDL_Keycode key, bool down);
  void Push(SDL_Event e);
};

bool IsBackground(Rgb c);

}  // namespace desktoptest
