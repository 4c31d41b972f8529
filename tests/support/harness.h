#pragma once
// Test harness: a runtime on the headless backend with its own temporary assets and data folders,
// captured log lines, and helpers to write scenes and templates, step frames and find objects.
//
//   Harness h;
//   h.WriteScene("Level", R"({"objects": [ ... ]})");
//   h.Load("Level");
//   h.Frames(3);
//   EXPECT_TRUE(h.log.Contains("..."));
//
// The runtime is made on first use, after the test has written its assets.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace pwhtest {

// A silent 16-bit mono WAV of `seconds` at 8 kHz: the smallest clip the audio loader accepts with a length.
std::string SilentWav(double seconds);

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int Errors() const;
  std::string All() const;
  void Clear() { lines.clear(); }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::LogSink previous_;
};

class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "pwh");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Harness {
 public:
  Harness();
  ~Harness();

  // Files in this test's assets folder (layered over nothing: only what the test writes exists).
  void WriteAsset(const std::string& relative, std::string_view text);
  void WriteScene(const std::string& name, std::string_view json);
  void WriteTemplate(const std::string& resourcePath, std::string_view json);  // "Prefabs/x"
  void WriteBuildOrder(const std::vector<std::string>& scenes);

  engine::Runtime& rt();
  bool started() const { return runtime_ != nullptr; }
  engine::RuntimeConfig config;  // change before the first rt()

  bool Load(const std::string& scene) { return rt().LoadSceneNow(scene); }
  void Frames(int64_t n) { rt().StepFrames(n); }
  void Seconds(double s) { rt().StepSeconds(s); }
  engine::Ref<engine::GameObject> Find(std::string_view nameOrPath) { return rt().Find(nameOrPath); }
  // A behaviour of type T on the object at `path` (hidden objects included).
  template <class T>
  engine::Ref<T> Get(std::string_view path);

  const std::filesystem::path& assetsDir() const { return assets_.path(); }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  LogCapture log;

 private:
  TempDir assets_;
  TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
};

template <class T>
engine::Ref<T> Harness::Get(std::string_view path) {
  for (const auto& o : rt().AllObjects()) {
    if (o->Path() == path) return o->template GetComponent<T>();
  }
  return {};
}

}  // namespace pwhtest
