#pragma once
// DataFolderLock: one running game per data folder. Two copies saving into one folder would write
// over each other's saves, so the runner takes this lock before it builds the runtime and holds it for
// the run; a second copy is refused with one line.
//
// The lock is a kernel lock (flock) on "instance.lock" in the folder, not a marker file: it dies with
// the process that held it, however that process ended, so a killed run never locks the next one out.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  // Takes the lock on `folder` (made if missing). Null with the reason in `error` when another process
  // holds it or the lock file cannot be made.
  static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
