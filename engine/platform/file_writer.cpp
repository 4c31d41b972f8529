/*
 * Makes the system calls of an atomic save. The descriptor from CreateTemporary goes through
 * Write, Flush and Close; then Rename puts the finished file in place and FlushFolder makes the
 * new name last.
 */
#include "engine/platform/file_writer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kUniquePart = 6;  // the XXXXXX that mkostemps fills

// Returns false so callers can return it directly; call it before anything else can change errno.
bool Failed(std::string& error, std::string_view what) {
  error = std::string(what) + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  // The tail is 1 + 6 + 4 = 11 characters. In "a.json.a1B2c3.tmp", 17 long, the part checked
  // starts at 6 and is ".a1B2c3". A bare tail with no target name before it is refused.
  const size_t tail = 1 + kUniquePart + kTemporarySuffix.size();
  if (name.size() <= tail || !name.ends_with(kTemporarySuffix)) return false;
  const std::string_view unique = name.substr(name.size() - tail, 1 + kUniquePart);
  if (unique[0] != '.') return false;
  for (char c : unique.substr(1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool PosixFileWriter::CreateTemporary(const std::filesystem::path& target, int& fd, std::filesystem::path& made,
                                      std::string& error) {
  // mkostemps opens with O_CREAT | O_EXCL, which never follows a link, and tries other names while
  // one is taken.
  std::string name = target.string() + "." + std::string(kUniquePart, 'X') + std::string(kTemporarySuffix);
  // Replaces the X's inside name itself; the suffix length tells it to leave ".tmp" alone.
  fd = ::mkostemps(name.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
  if (fd < 0) return Failed(error, "cannot create a temporary file beside " + target.string());
  made = name;
  return true;
}

bool PosixFileWriter::Write(int fd, std::string_view bytes, std::string& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    // One call may take fewer bytes than asked: if 6 of 10 are written, the next starts at offset
    // 6 with 4 left.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(error, "writing");
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool PosixFileWriter::Flush(int fd, std::string& error) {
  // Must come before Rename, or a power cut could leave the target name on incomplete data.
  return ::fsync(fd) == 0 || Failed(error, "flushing to disk");
}

bool PosixFileWriter::Close(int fd, std::string& error) { return ::close(fd) == 0 || Failed(error, "closing"); }

bool PosixFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& error) {
  // Replaces the target in one step, which needs both paths on one file system; hence the
  // temporary file beside the target.
  return ::rename(from.c_str(), to.c_str()) == 0 || Failed(error, "renaming over the old file");
}

void PosixFileWriter::Remove(const std::filesystem::path& path) { ::unlink(path.c_str()); }

void PosixFileWriter::FlushFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the rename is done by now, so no failure is reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine
