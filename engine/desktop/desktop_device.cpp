/*
 * Carries out device requests on a desktop through SDL, a resolution callback and a child process
 * per opened link. Started openers are remembered by process id and collected at the next link or
 * on destruction, without waiting for them.
 */
#include "engine/desktop/desktop_device.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine::desktop {

DesktopDevice::DesktopDevice(ResolutionHandler onResolution, bool screenSaverControl, std::vector<std::string> opener)
    : onResolution_(std::move(onResolution)), screenSaverControl_(screenSaverControl), opener_(std::move(opener)) {}

DesktopDevice::~DesktopDevice() { Reap(); }

void DesktopDevice::SetKeepScreenOn(bool on) {
  if (!screenSaverControl_) return;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void DesktopDevice::SetResolution(int width, int height, bool fullScreen) {
  if (onResolution_) onResolution_(width, height, fullScreen);
}

bool DesktopDevice::OpenLink(const std::string& url) {
  Reap();
  if (opener_.empty()) return false;
  std::vector<std::string> words = opener_;
  words.push_back(url);
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change or go away before the spawn
  // call returns.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
    LogError("device: the link opener '" + opener_[0] + "' cannot be started: " + std::strerror(error));
    return false;
  }
  openers_.push_back(pid);
  return true;
}

void DesktopDevice::Reap() {
  // With WNOHANG, waitpid gives 0 while the child still runs, and only those ids stay; finished
  // ones and ids that give an error are dropped.
  std::erase_if(openers_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace engine::desktop
