#pragma once
// DesktopDevice: the device services on a desktop. Keeping the screen awake holds off the screen saver;
// the game's resolution becomes the window's logical screen (the window itself stays as the player
// sized it); an outside link, once the device has checked it against the settings, goes to the
// desktop's opener (xdg-open), started directly with the link as its one argument, never through a
// shell.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/device.h"

namespace engine::desktop {

class DesktopDevice final : public DeviceBackend {
 public:
  using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;

  // `opener` is the program and its leading arguments; the link is added as the last one.
  DesktopDevice(ResolutionHandler onResolution, bool screenSaverControl,
                std::vector<std::string> opener = {"xdg-open"});
  ~DesktopDevice() override;

  void SetKeepScreenOn(bool on) override;
  void SetResolution(int width, int height, bool fullScreen) override;
  bool OpenLink(const std::string& url) override;

 private:
  void Reap();
  ResolutionHandler onResolution_;
  bool screenSaverControl_;
  std::vector<std::string> opener_;
  std::vector<pid_t> openers_;  // started and not yet reaped
};

}  // namespace engine::desktop
