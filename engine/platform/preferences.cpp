#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/storage.h"

namespace engine {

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
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("preferences: " + std::string(kFileName) + " is not a JSON object; starting with no preferences");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      LogWarning("preferences: skipped key '" + key + "', whose value is not a text");
    }
  }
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
