/*
 * Holds an exclusive flock through an open descriptor: Acquire opens and locks the file, and the
 * object's destructor closes it, which releases the lock.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  // Without O_CLOEXEC a program started by the game would inherit the descriptor and could keep
  // the lock after the game ends. A folder that could not be made shows up here as a failed open.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may change errno.
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "the data folder " + folder.string() + " is in use by another running copy of the game"
                               : "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
