/*
 * Keeps the requested device settings and passes them to a replaceable backend, headless at first.
 * A link takes a longer path: OpenLink gathers the allowed addresses from the settings,
 * IsAllowedLink judges the link, and the backend sees it if it passed.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"

namespace engine {

bool HeadlessDeviceBackend::OpenLink(const std::string& url) {
  Log("device: opened link " + url + " (headless: not shown)");
  return true;
}

Device::Device(Runtime& rt)
    : rt_(rt),
      backend_(std::make_unique<HeadlessDeviceBackend>()),
      platform_(rt.config().platform),
      width_(rt.config().screenWidth),
      height_(rt.config().screenHeight) {
  // The match is exact, so "Android" with a capital also becomes desktop.
  if (platform_ != "android" && platform_ != "desktop") {
    LogWarning("device: unknown platform '" + platform_ + "'; taking desktop");
    platform_ = "desktop";
  }
}

Device& Device::Of(Runtime& rt) {
  if (auto* d = rt.GetSystem<Device>()) return *d;
  return *rt.AddSystem(std::make_unique<Device>(rt));
}

Device& Device::Current() { return Of(Runtime::Current()); }

void Device::SetKeepScreenOn(bool on) {
  keepScreenOn_ = on;
  backend_->SetKeepScreenOn(on);
}

void Device::SetResolution(int width, int height, bool fullScreen) {
  // A refused size changes nothing, not even the full-screen flag, and the backend is not called.
  if (width <= 0 || height <= 0) {
    LogWarning("device: resolution " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
  backend_->SetResolution(width, height, fullScreen);
}

void Device::Quit() {
  Log("device: quit requested");
  rt_.RequestQuit();
}

bool Device::IsAllowedLink(std::string_view url, const std::vector<std::string>& allowed, std::string& why) {
  if (url.empty()) {
    why = "empty link";
    return false;
  }
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) {
      why = "the link holds a space or control character";
      return false;
    }
  }
  const auto colon = url.find(':');
  // Without a colon the scheme stays empty, so both tests below stop before url.substr(colon),
  // which would throw for npos. "market:app" has the right scheme but fails because "://" does not
  // follow.
  std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool web = (scheme == "http" || scheme == "https") && url.substr(colon).starts_with("://");
  const bool store = scheme == "market" && url.substr(colon).starts_with("://");
  if (!web && !store) {
    why = "only http, https and market links are opened";
    return false;
  }
  // Compares the whole link, case included: an upper-case scheme passes the test above, yet is
  // refused here unless the settings spell it the same way.
  if (std::find(allowed.begin(), allowed.end(), url) == allowed.end()) {
    why = "it is not one of the outside links in the settings";
    return false;
  }
  return true;
}

namespace {
// A refused link is outside data; keep it from breaking the log line.
std::string Printable(std::string_view url) {
  // Caps the logged text at 200 bytes, so a huge link cannot flood the log.
  std::string out(url.substr(0, 200));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}
}  // namespace

bool Device::OpenLink(std::string_view url) {
  const Settings& settings = Settings::Of(rt_);
  std::vector<std::string> allowed;
  for (const char* key : setting::kLinkKeys) {
    std::string link = settings.GetString(key);
    // An unset link is left out of the list.
    if (!link.empty()) allowed.push_back(std::move(link));
  }
  std::string why;
  if (!IsAllowedLink(url, allowed, why)) {
    LogWarning("device: refused to open link '" + Printable(url) + "': " + why);
    return false;
  }
  if (!backend_->OpenLink(std::string(url))) {
    LogError("device: the link " + std::string(url) + " could not be opened");
    return false;
  }
  opened_.emplace_back(url);
  return true;
}

void Device::UseBackend(std::unique_ptr<DeviceBackend> backend) {
  // Null is ignored, so backend_ can be called without a check. A new backend is not told the
  // screen settings made earlier; they reach it at the next Set call.
  if (backend) backend_ = std::move(backend);
}

}  // namespace engine
