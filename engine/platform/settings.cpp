/*
 * Merges two JSON files and the environment into one JSON object and answers typed lookups from
 * it. Reload starts from an empty object and lets each later source overwrite the keys of the
 * earlier ones. The getters convert at each read and return the caller's fallback when a key is
 * absent or its value does not fit, warning only in the second case. ApplyTimingSettings copies
 * two values into the runtime's clock, so a later Reload does not reach the clock until it is
 * called again.
 */
#include "engine/platform/settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/storage.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

void WarnBad(std::string_view key, const nlohmann::json& value, std::string_view kind, const std::string& fallback) {
  LogWarning("settings: '" + std::string(key) + "' is not " + std::string(kind) + " (" + value.dump() + "); using " +
             fallback);
}

// dump() throws type_error for a string that is not valid UTF-8, so a trial dump serves as the
// test.
bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// The casts matter: isspace is undefined for a negative char, which a UTF-8 byte can be.
std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

// A result of 0 can be a real value, so callers must look at ok. A JSON 30.0 is a float to the
// library and is refused.
int GetIntFrom(const nlohmann::json& v, bool& ok) {
  ok = true;
  if (v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  } else if (v.is_string()) {
    const std::string s = Trim(v.get<std::string>());
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // ec catches an empty text and a number too large for int; the end test catches leftovers, as
    // in "60fps".
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return n;
  }
  ok = false;
  return 0;
}

}  // namespace

Settings::Settings(const Resources& resources, Storage& storage, Environment environment)
    : resources_(resources), storage_(storage), environment_(std::move(environment)) {
  // Must come before Reload, which calls environment_; calling an empty std::function throws.
  if (!environment_) environment_ = ProcessEnvironment;
  Reload();
}

Settings& Settings::Of(Runtime& rt) {
  if (auto* s = rt.GetSystem<Settings>()) return *s;
  // Made before Settings, which holds a reference to it.
  Storage& storage = Storage::Of(rt);
  return *rt.AddSystem(std::make_unique<Settings>(rt.resources(), storage));
}

Settings& Settings::Current() { return Of(Runtime::Current()); }

// An underscore goes before a capital only when the character before it is not a capital, so
// "appID" gives PWH_SETTING_APP_ID. Characters other than letters and digits become '_', so "a.b"
// and "a_b" share one variable.
std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "PWH_SETTING_";
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(key[i - 1]))) name += '_';
    name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  }
  return name;
}

// Overlays top-level keys only: a nested object replaces the earlier one whole. A JSON null
// replaces too, and the key still counts as present for Has().
void Settings::Merge(const std::string& text, const std::string& where) {
  std::string why;
  auto doc = ParseJsonText<nlohmann::json>(text, why);
  if (doc && !doc->is_object()) why = "another kind of value";
  if (!why.empty()) {
    LogError("settings: " + where + " is not a JSON object (" + why + "); it is ignored");
    return;
  }
  for (auto& [key, value] : doc->items()) values_[key] = std::move(value);
}

void Settings::Reload() {
  values_ = nlohmann::json::object();
  if (auto text = resources_.ReadFile(std::string(kFileName))) {
    Merge(*text, "assets/" + std::string(kFileName));
  } else {
    LogWarning("settings: the assets hold no " + std::string(kFileName) + "; built-in defaults apply");
  }
  if (storage_.Exists(kFileName)) {
    // The user's file is optional, so its absence passes without a log line, unlike that of the
    // assets' file.
    if (auto text = storage_.ReadText(kFileName)) Merge(*text, storage_.persistentDataPath() + std::string(kFileName));
  }
  // Every key a file names, and every key the engine knows, may come from the environment.
  std::set<std::string> keys;
  // Gathered apart from values_ because the loop below inserts into it. A variable whose key is in
  // neither a file nor the list below is not picked up.
  for (const auto& [key, value] : values_.items()) keys.insert(key);
  for (const char* k : {setting::kBannerAdUnitId, setting::kInterstitialAdUnitId, setting::kRewardedAdUnitId,
                        setting::kStoreReviewAndroid, setting::kStoreReviewIos, setting::kSocialPage,
                        setting::kVideoChannel, setting::kFrameRate, setting::kPhysicsStep, setting::kAdLoadDelay}) {
    keys.insert(k);
  }
  for (const auto& key : keys) {
    const std::string name = EnvironmentName(key);
    auto v = environment_(name);
    // Only an unset variable is passed over; one set to an empty text overwrites the file's value.
    if (!v) continue;
    // Settings are JSON text: bytes that are not UTF-8 would stop every later dump of them.
    if (!IsUtf8(*v)) {
      LogWarning("settings: the environment's " + name + " is not UTF-8 text; ignored");
      continue;
    }
    values_[key] = *v;
  }
}

// The pointer leads into values_ and must not be kept across a Reload.
const nlohmann::json* Settings::Find(std::string_view key) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &*it;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const auto* v = Find(key);
  if (!v) return std::string(fallback);
  // Numbers are not turned into text: a JSON 5 gives the fallback and a warning.
  if (!v->is_string()) {
    WarnBad(key, *v, "a text", nlohmann::json(fallback).dump());
    return std::string(fallback);
  }
  return v->get<std::string>();
}

int Settings::GetInt(std::string_view key, int fallback) const {
  const auto* v = Find(key);
  if (!v) return fallback;
  bool ok = false;
  int n = GetIntFrom(*v, ok);
  if (!ok) {
    WarnBad(key, *v, "a whole number", std::to_string(fallback));
    return fallback;
  }
  return n;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  const auto* v = Find(key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    const std::string s = Trim(v->get<std::string>());
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The end test refuses "0.5s"; isfinite refuses "inf", "nan" and an overflow such as "1e999".
    if (!s.empty() && end == s.c_str() + s.size() && std::isfinite(d)) return d;
  }
  WarnBad(key, *v, "a number", std::to_string(fallback));
  return fallback;
}

// Matching is exact, so "True" and "yes" give the fallback. So does the JSON number 1, although
// the text "1" is accepted.
bool Settings::GetBool(std::string_view key, bool fallback) const {
  const auto* v = Find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_string()) {
    const std::string s = Trim(v->get<std::string>());
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  WarnBad(key, *v, "true or false", fallback ? "true" : "false");
  return fallback;
}

void ApplyTimingSettings(Runtime& rt) {
  const Settings& s = Settings::Of(rt);
  Clock& clock = rt.clock();
  // Has() keeps an absent setting silent. The fallback 0 is out of range, so a value of the wrong
  // kind also lands in the else branch and the clock keeps its rate.
  if (s.Has(setting::kFrameRate)) {
    const int rate = s.GetInt(setting::kFrameRate, 0);
    if (rate >= 1 && rate <= 1000) {
      // A rate of 50 gives 0.02 s.
      clock.frameDelta = 1.0 / rate;
    } else {
      LogWarning("settings: frameRate " + std::to_string(rate) + " is outside 1..1000; keeping " +
                 std::to_string(std::lround(1.0 / clock.frameDelta)));
    }
  }
  if (s.Has(setting::kPhysicsStep)) {
    const double step = s.GetDouble(setting::kPhysicsStep, 0);
    if (step >= 0.001 && step <= 1.0) {
      clock.fixedDelta = step;
    } else {
      LogWarning("settings: physicsStep " + std::to_string(step) + " is outside 0.001..1 s; keeping " +
                 std::to_string(clock.fixedDelta));
    }
  }
}

}  // namespace engine
