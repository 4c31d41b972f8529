#pragma once
// Device: what the game asks of the phone itself: keep the screen awake, a resolution and full
// screen, which platform this is, quitting, and opening an outside link.
//
// The device-side effects go through a DeviceBackend; the headless one only records them (tests read
// the record), and a windowed front end puts in its own. Links are checked here, before any backend
// sees them: only http, https and market (store) links whose address is exactly one of the outside
// link addresses in the settings are opened; anything else is logged and refused. No backend may pass
// a link to a shell.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Runtime;

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  virtual void SetKeepScreenOn(bool on) = 0;
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  // `url` has passed the allow-list. False when it could not be opened.
  virtual bool OpenLink(const std::string& url) = 0;
};

class HeadlessDeviceBackend final : public DeviceBackend {
 public:
  void SetKeepScreenOn(bool) override {}
  void SetResolution(int, int, bool) override {}
  bool OpenLink(const std::string& url) override;
};

class Device : public EngineSystem {
 public:
  explicit Device(Runtime& rt);
  static Device& Of(Runtime& rt);
  static Device& Current();

  void SetKeepScreenOn(bool on);
  bool keepScreenOn() const { return keepScreenOn_; }

  // Recorded and passed to the backend; the headless screen keeps the runtime's configured size.
  void SetResolution(int width, int height, bool fullScreen);
  int requestedWidth() const { return width_; }
  int requestedHeight() const { return height_; }
  bool fullScreen() const { return fullScreen_; }

  bool IsAndroid() const { return platform_ == "android"; }
  const std::string& platform() const { return platform_; }

  // Asks the runtime to stop after the current frame.
  void Quit();

  // True when the link passed the allow-list and the backend opened it.
  bool OpenLink(std::string_view url);
  const std::vector<std::string>& openedLinks() const { return opened_; }

  void UseBackend(std::unique_ptr<DeviceBackend> backend);

  // Whether `url` may be opened given the allowed addresses; `why` says why not.
  static bool IsAllowedLink(std::string_view url, const std::vector<std::string>& allowed, std::string& why);

 private:
  Runtime& rt_;
  std::unique_ptr<DeviceBackend> backend_;
  std::string platform_;
  bool keepScreenOn_ = false;
  int width_ = 0;
  int height_ = 0;
  bool fullScreen_ = false;
  std::vector<std::string> opened_;
};

}  // namespace engine
