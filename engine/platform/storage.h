#pragma once
// Storage: the app's private data folder and whole-file text access inside it.
//
// persistentDataPath() ends with a separator: the game forms a save path as folder path + file name
// with nothing between, and without the separator its files would land beside the folder.
//
// Every write is atomic: the text goes to a temporary file in the same folder, is flushed to disk
// (fsync), and is then renamed over the target, and the folder itself is flushed so the rename lasts.
// A crash or power loss mid-save leaves either the old file or the new one, never a torn one; the
// temporary file it may leave is removed when the folder is next opened (one copy of the game runs on
// a folder at a time: data_folder_lock.h). The file
// calls go through a FileWriter (file_writer.h), which tests replace to fail at a chosen call.
//
// Only paths inside the data folder are served (after resolving "..", and symbolic links where the
// path exists); anything else is refused with a log line. The game never reaches outside it, so a path
// that does is a fault or hostile data. Failures are logged and reported by the return value.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/system.h"
#include "engine/platform/file_writer.h"

namespace engine {

class Runtime;

class Storage : public EngineSystem {
 public:
  // Creates the folder if it is missing. An empty path takes a folder under the system's temporary
  // folder (with a warning), so a host that gave none still runs.
  explicit Storage(std::filesystem::path dataDir);
  static Storage& Of(Runtime& rt);
  static Storage& Current();

  // The folder as text, ending with '/'.
  std::string persistentDataPath() const;
  const std::filesystem::path& dataDir() const { return dir_; }

  // `path` is a full path inside the folder, or a path relative to it.
  std::optional<std::string> ReadText(std::string_view path) const;
  bool WriteText(std::string_view path, std::string_view text);
  bool Exists(std::string_view path) const;
  // True when the file is gone afterwards (a missing file counts as deleted).
  bool Delete(std::string_view path);
  // Renames a file within the data folder, replacing nothing: false (logged) if `to` exists.
  bool Move(std::string_view from, std::string_view to);
  // Keeps a file that could not be read whole, for the player or a developer to look at: moves it (or,
  // with `copy`, copies it, so it stays in place until written over) to "<path>.damaged-<stamp>", with
  // "-2", "-3", ... when that name is taken. The path it went to; null (logged) when that failed.
  std::optional<std::string> KeepAside(std::string_view path, std::string_view stamp, bool copy);

  // Puts `writer` in place of the real file calls for the following writes; null brings them back.
  void SetWriter(std::unique_ptr<FileWriter> writer);

  // The full path for `path` if it lies inside the folder; null (logged, naming `action`) otherwise.
  std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view action) const;

 private:
  void RemoveLeftoverTemporaries();
  std::filesystem::path dir_;
  std::unique_ptr<FileWriter> writer_;
};

}  // namespace engine
