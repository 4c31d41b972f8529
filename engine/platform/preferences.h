#pragma once
// Preferences: a small key-value store of texts, kept in "preferences.json" in the data folder.
//
// Changes are held in memory and written (atomically, through Storage) by Save(), when the app goes to
// the background, when it quits and when the runtime ends, so a value set in a pause or quit handler
// still reaches the file. Nothing is written per frame: a game that stores a value every few seconds
// must not pay a disk flush on the main thread each time. A file that is not a JSON object is logged,
// moved aside ("preferences.json.damaged-<date>") and read as empty; values of other kinds than text
// are skipped, logged in one line, and the original is copied aside before the next save replaces it.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/system.h"

namespace engine {

class Runtime;
class Storage;

class Preferences : public EngineSystem {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  explicit Preferences(Storage& storage);
  ~Preferences() override;
  static Preferences& Of(Runtime& rt);
  static Preferences& Current();

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file now. False (logged) when the write failed; the values stay and are tried again.
  bool Save();

  void ApplicationPaused(bool paused) override;
  void ApplicationQuit() override;

 private:
  void Load();
  Storage& storage_;
  std::map<std::string, std::string, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
