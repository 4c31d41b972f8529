#pragma once
// The desktop front end: the window and the real backends put into a runtime, and the interactive
// frame loop. The app installs it into the runner (InstallFrontEnd); tests open it offscreen.
//
// Settings it reads (assets/settings.json, the user's file or PWH_SETTING_<KEY>):
//   windowWidth, windowHeight   the window's size in pixels; 0 (the default) fits it to the display
//   renderer                    "auto" (the default) or "software"
//   fontFile, fontFamily        see font_finder.h

#include <string>

#include "engine/desktop/desktop_window.h"

namespace engine {
class Runtime;
}

namespace engine::desktop {

struct DesktopOptions {
  WindowOptions window;
  bool sound = true;  // false keeps the headless (recording) audio backend
};

// Window options from the runtime's settings.
WindowOptions WindowOptionsFromSettings(Runtime& runtime);

// Opens the window (or offscreen picture) on the runtime and puts in the desktop's device and sound.
// Null, with the reason in `error`, when there is no display. No sound device is not an error: the game
// plays silent, with one log line.
DesktopWindow* OpenDesktop(Runtime& runtime, const DesktopOptions& options, std::string& error);

// Plays until the game quits, each frame as long as the real time it took (the display's rate with
// vsync, and never faster than the settings' frame rate), the physics on its fixed step as always. Frame
// times beyond a tenth of a second are cut there, so a stall does not fling the ball.
void PlayInteractive(Runtime& runtime);

// Makes the runner open the window unless --headless is given.
void InstallFrontEnd();

}  // namespace engine::desktop
