#pragma once
// Preferences: a small key-value store of texts, kept in "preferences.json" in the data folder.
//
// Changes are held in memory and written (atomically, through Storage) by Save(), at the end of any
// frame in which something changed, and when the runtime ends, so a value set in a quit handler still
// reaches the file. A file that is not a JSON object of texts is logged and read as empty (values of
// other kinds are skipped one by one, each logged); it is replaced at the next save.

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

  void Render() override;

 private:
  void Load();
  Storage& storage_;
  std::map<std::string, std::string, std::less<>> values_;
  bool dirty_ = false;
  bool saveFailed_ = false;
};

}  // namespace engine
