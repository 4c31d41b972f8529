/*
 * Reads and writes whole files inside one data folder. The constructor settles the folder's path
 * in dir_, and reads, writes, moves, deletions and existence checks pass through Resolve, which
 * compares the path with dir_, before they touch the disk. A save runs through writer_ in a fixed
 * order: create a temporary, write, flush, close, rename, flush the folder. KeepAside is built
 * from the other operations, so it follows the same rules.
 */
#include "engine/platform/storage.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace fs = std::filesystem;

namespace engine {

Storage::Storage(fs::path dataDir) : writer_(std::make_unique<PosixFileWriter>()) {
  if (dataDir.empty()) {
    dataDir = fs::temp_directory_path() / "unnamed-app-data";
    LogWarning("storage: no data folder was given; using " + dataDir.string());
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) LogError("storage: cannot create the data folder " + dataDir.string() + ": " + ec.message());
  // weakly_canonical can leave a path relative when no part of it exists; dir_ would then shift
  // with the working directory.
  fs::path absolute = fs::absolute(dataDir, ec);
  if (ec) absolute = dataDir;
  dir_ = fs::weakly_canonical(absolute, ec);
  if (ec) dir_ = absolute.lexically_normal();
  // Keep the folder without a trailing separator so the relative-path test below is exact.
  if (dir_.has_relative_path() && !dir_.has_filename()) dir_ = dir_.parent_path();
  RemoveLeftoverTemporaries();
}

void Storage::RemoveLeftoverTemporaries() {
  int removed = 0;
  std::error_code ec;
  // The error_code forms keep the walk from throwing during startup; an error in the walk itself
  // ends it early.
  for (auto it = fs::recursive_directory_iterator(dir_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;  // one unreadable entry does not end the walk
    // symlink_status looks at the link itself, so a symbolic link with a temporary's name is left
    // alone.
    if (it->symlink_status(entryError).type() != fs::file_type::regular) continue;
    if (!IsTemporaryName(it->path().filename().string())) continue;
    removed += fs::remove(it->path(), entryError) ? 1 : 0;
  }
  if (removed > 0) {
    LogWarning("storage: removed " + std::to_string(removed) + " temporary file(s) of a save that was cut off");
  }
}

Storage& Storage::Of(Runtime& rt) {
  if (auto* s = rt.GetSystem<Storage>()) return *s;
  return *rt.AddSystem(std::make_unique<Storage>(rt.config().dataDir));
}

Storage& Storage::Current() { return Of(Runtime::Current()); }

void Storage::SetWriter(std::unique_ptr<FileWriter> writer) {
  writer_ = writer ? std::move(writer) : std::make_unique<PosixFileWriter>();
}

std::string Storage::persistentDataPath() const {
  std::string s = dir_.string();
  // The constructor strips the trailing separator except from a root such as "/", which must not
  // get a second one.
  if (s.empty() || s.back() != fs::path::preferred_separator) s += fs::path::preferred_separator;
  return s;
}

std::optional<fs::path> Storage::Resolve(std::string_view path, std::string_view action) const {
  auto refuse = [&](std::string_view why) -> std::optional<fs::path> {
    LogError("storage: refused to " + std::string(action) + " '" + std::string(path) + "': " + std::string(why));
    return std::nullopt;
  };
  if (path.empty()) return refuse("empty path");
  // System calls end a name at the first NUL, so the file opened could differ from the path
  // checked.
  if (path.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
  fs::path p(path);
  if (p.is_relative()) p = dir_ / p;
  std::error_code ec;
  // Resolves links in the part that exists and the rest by text, so it also works for a file about
  // to be created.
  fs::path resolved = fs::weakly_canonical(p, ec);
  if (ec) resolved = p.lexically_normal();
  // With dir_ "/data/app", "saves/../a" gives "a" and passes, while "/data/app2/x" gives
  // "../app2/x" and is refused; a plain prefix test would let that through. "." is the folder
  // itself.
  const fs::path rel = resolved.lexically_relative(dir_);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return refuse("it is not inside the data folder");
  return resolved;
}

std::optional<std::string> Storage::ReadText(std::string_view path) const {
  auto full = Resolve(path, "read");
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) {
    LogWarning("storage: cannot read " + full->string() + ": no such file or no access");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on `text`, not on `in`, so it is returned as an empty text.
  if (in.bad()) {
    LogError("storage: reading " + full->string() + " failed");
    return std::nullopt;
  }
  return std::move(text).str();
}

bool Storage::WriteText(std::string_view path, std::string_view text) {
  auto full = Resolve(path, "write");
  if (!full) return false;
  fs::path temp;
  auto fail = [&](const std::string& why) {
    LogError("storage: saving " + full->string() + " failed: " + why + "; the previous file is kept");
    if (!temp.empty()) writer_->Remove(temp);
    return false;
  };

  int fd = -1;
  std::string why;
  if (!writer_->CreateTemporary(*full, fd, temp, why)) {
    // No temporary exists yet, so fail must not try to remove one.
    temp.clear();
    return fail(why);
  }
  if (!writer_->Write(fd, text, why) || !writer_->Flush(fd, why)) {
    // The descriptor is closed after a failure too; a separate text keeps the first reason in
    // `why`.
    std::string ignored;
    writer_->Close(fd, ignored);
    return fail(why);
  }
  if (!writer_->Close(fd, why) || !writer_->Rename(temp, *full, why)) return fail(why);
  // The new file is already in place, so this step does not change the result.
  writer_->FlushFolder(full->parent_path());
  return true;
}

bool Storage::Exists(std::string_view path) const {
  auto full = Resolve(path, "look for");
  if (!full) return false;
  std::error_code ec;
  return fs::is_regular_file(*full, ec);
}

bool Storage::Delete(std::string_view path) {
  auto full = Resolve(path, "delete");
  if (!full) return false;
  std::error_code ec;
  // A missing file leaves ec clear, so only ec decides the result. An empty folder is removed as
  // well.
  fs::remove(*full, ec);
  if (ec) {
    LogError("storage: cannot delete " + full->string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> Storage::KeepAside(std::string_view path, std::string_view stamp, bool copy) {
  const std::string base = std::string(path) + ".damaged-" + std::string(stamp);
  std::string aside = base;
  // The bare name counts as the first, so "x.damaged-undated" is followed by
  // "x.damaged-undated-2". Exists gives false for a path Resolve refuses, so the loop still ends
  // and the step below fails.
  for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
  if (copy) {
    auto text = ReadText(path);
    if (!text || !WriteText(aside, *text)) return std::nullopt;
  } else if (!Move(path, aside)) {
    return std::nullopt;
  }
  return aside;
}

bool Storage::Move(std::string_view from, std::string_view to) {
  auto source = Resolve(from, "move");
  auto target = Resolve(to, "move to");
  if (!source || !target) return false;
  std::error_code ec;
  // A POSIX rename silently replaces its target, so this test has to come first.
  if (fs::exists(*target, ec)) {
    LogError("storage: cannot move " + source->string() + ": " + target->string() + " exists already");
    return false;
  }
  std::string why;
  if (!writer_->Rename(*source, *target, why)) {
    LogError("storage: cannot move " + source->string() + " to " + target->string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine
