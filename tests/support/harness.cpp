/*
 * Gives a test a private game world. Assets are written into one temporary folder and saves go to
 * another, and the first call of rt() builds a runtime from the configuration that names both.
 * Meanwhile the engine's log lines are collected for the test to search.
 */
#include "support/harness.h"

#include <atomic>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"

namespace pwhtest {

std::string SilentWav(double seconds) {
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  // Two bytes per sample: half a second is 4000 samples, so 8000 data bytes. The RIFF size is then
  // 8036, as it leaves out the file's first 8 bytes.
  uint32_t rate = 8000, data = static_cast<uint32_t>(seconds * rate) * 2;
  return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
         le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

LogCapture::LogCapture() {
  previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
    lines.emplace_back(level, std::string(text));
  });
}

// The installed sink holds a pointer to this object, so the former one must be back before the
// object is gone.
LogCapture::~LogCapture() { engine::SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& [level, line] : lines) n += line.find(text) != std::string::npos;
  return n;
}

int LogCapture::Errors() const {
  int n = 0;
  for (const auto& [level, line] : lines) n += level == engine::LogLevel::Error;
  return n;
}

std::string LogCapture::All() const {
  std::string out;
  for (const auto& [level, line] : lines) out += std::string(engine::LogLevelName(level)) + ": " + line + "\n";
  return out;
}

TempDir::TempDir(std::string_view prefix) {
  // Keeps folders of one process apart even if the random numbers repeat.
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          (std::string(prefix) + "-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Errors are dropped, because a destructor must not throw.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness() : assets_("pwh-assets"), data_("pwh-data") {
  config.assetDirs = {assets_.path()};
  config.dataDir = data_.path();
  config.seed = 1;
}

// The runtime goes first, while its folders and the log capture still exist.
Harness::~Harness() { runtime_.reset(); }

void Harness::WriteAsset(const std::string& relative, std::string_view text) {
  auto path = assets_.path() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  engine::ForgetParsedAssetFile(path);  // a rewrite in the same instant and of the same size is new too
}

void Harness::WriteScene(const std::string& name, std::string_view json) {
  WriteAsset("scenes/" + name + ".json", json);
}

void Harness::WriteTemplate(const std::string& resourcePath, std::string_view json) {
  WriteAsset("Resources/" + resourcePath + ".json", json);
}

void Harness::WriteBuildOrder(const std::vector<std::string>& scenes) {
  WriteAsset("scenes/build-order.json", nlohmann::json(scenes).dump());
}

engine::Runtime& Harness::rt() {
  if (!runtime_) runtime_ = std::make_unique<engine::Runtime>(config);
  return *runtime_;
}

}  // namespace pwhtest
