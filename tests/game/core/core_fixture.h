#pragma once
// Helpers shared by the game-state tests: a fixed calendar, the save files and the stored time.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "engine/platform/wall_clock.h"
#include "game/core/ads_manager.h"
#include "game/core/last_play_time.h"
#include "support/harness.h"

namespace coretest {

// 2025-12-28 02:00:00 UTC in ticks since year 1.
constexpr int64_t kSomeUtc = 639'024'840'000'000'000;
constexpr int64_t kTicksPerSecond = last_play::kTicksPerSecond;
constexpr int64_t kHour = 3600 * kTicksPerSecond;

inline int64_t Seconds(double s) { return static_cast<int64_t>(s * double(kTicksPerSecond)); }

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  auto parsed = nlohmann::ordered_json::parse(json);
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
  return keys;
}

inline int IntIn(const std::filesystem::path& saveFile, const char* key) {
  return nlohmann::json::parse(ReadFile(saveFile)).at(key).get<int>();
}

// The "Time" text a run stores at `utc` in a zone `offsetSeconds` from UTC.
inline std::string StoredTime(int64_t utc, int offsetSeconds = 0) {
  int64_t offset = offsetSeconds * kTicksPerSecond;
  return last_play::FormatStored(last_play::Encode(utc + offset, offset));
}

// A harness with an empty scene loaded, a fixed clock, and the once-per-run ad flag of an earlier test
// cleared (a test binary runs many app runs in one process).
inline engine::FakeTimeSource& StartEmpty(pwhtest::Harness& h, int64_t utc = kSomeUtc, int offsetSeconds = 0) {
  AdsManager::isAdsLoaded = false;
  h.WriteScene("Empty", R"({"objects": []})");
  auto& clock = engine::WallClock::Of(h.rt()).UseFakeTime(utc, offsetSeconds);
  h.Load("Empty");
  return clock;
}

inline std::filesystem::path FirstSave(const pwhtest::Harness& h) { return h.dataDir() / "Purlwickhopper.json"; }
inline std::filesystem::path SecondSave(const pwhtest::Harness& h) { return h.dataDir() / "Purlwickhopper2.json"; }

}  // namespace coretest
