#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/storage.h"
#include "engine/platform/ticks.h"
#include "engine/platform/wall_clock.h"

namespace engine {
namespace {

// The date for the name of a file kept aside, from the game's clock when there is a runtime.
std::string AsideStamp() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? ticks::FileStamp(WallClock::Of(*rt).NowLocal()) : std::string("undated");
}

}  // namespace

Preferences::Preferences(Storage& storage) : storage_(storage) { Load(); }

// Systems are removed in reverse order of creation and Of() makes Storage first, so it is still here.
Preferences::~Preferences() {
  if (dirty_) Save();
}

Preferences& Preferences::Of(Runtime& rt) {
  if (auto* p = rt.GetSystem<Preferences>()) return *p;
  Storage& storage = Storage::Of(rt);
  return *rt.AddSystem(std::make_unique<Preferences>(storage));
}

Preferences& Preferences::Current() { return Of(Runtime::Current()); }

void Preferences::Load() {
  values_.clear();
  if (!storage_.Exists(kFileName)) return;
  auto text = storage_.ReadText(kFileName);
  if (!text) return;
  std::string why;
  auto doc = ParseJsonText<nlohmann::json>(*text, why);
  if (doc && !doc->is_object()) why = "another kind of value";
  if (!why.empty()) {
    // The next save replaces the file: keep the original for whoever wants it back.
    auto aside = storage_.KeepAside(kFileName, AsideStamp(), /*copy=*/false);
    LogError("preferences: " + std::string(kFileName) + " is not a JSON object (" + why + "); " +
             (aside ? "moved aside to " + *aside : std::string("it could not be moved aside")) +
             " and started with no preferences");
    return;
  }
  std::vector<std::string> skipped;
  for (const auto& [key, value] : doc->items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      skipped.push_back(key);
    }
  }
  if (skipped.empty()) return;
  std::string keys;
  for (const auto& k : skipped) keys += (keys.empty() ? "'" : ", '") + k + "'";
  auto aside = storage_.KeepAside(kFileName, AsideStamp(), /*copy=*/true);
  LogWarning("preferences: skipped key " + keys + ", not texts; " +
             (aside ? "the original is kept as " + *aside : std::string("the original could not be kept aside")));
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::string(value));
  dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Preferences::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // Invalid UTF-8 in a value must not throw out of a save; it is replaced instead.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!storage_.WriteText(kFileName, text)) return false;
  dirty_ = false;
  return true;
}

void Preferences::ApplicationPaused(bool paused) {
  if (paused && dirty_) Save();
}

void Preferences::ApplicationQuit() {
  if (dirty_) Save();
}

}  // namespace engine
