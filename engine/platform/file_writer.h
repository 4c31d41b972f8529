#pragma once
// FileWriter: the file calls one atomic save is made of. Storage runs the save (a new temporary file,
// every byte written, flushed to disk, closed, renamed over the target, the folder flushed) through a
// writer; PosixFileWriter makes the calls on the real file system. Tests put a writer in its place that
// stops at a chosen call, as a crash or a full disk would (tests/support/faulty_writer.h).
//
// Each call reports a failure by returning false with the reason in `error`.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileWriter {
 public:
  virtual ~FileWriter() = default;

  // Creates a new, empty file beside `target` under a name no other file has ("<target>.XXXXXX.tmp"),
  // exclusively and never through a link, so neither a second copy of the game saving the same file
  // nor a link planted in the folder can make two writes meet. Gives its descriptor and path.
  virtual bool CreateTemporary(const std::filesystem::path& target, int& fd, std::filesystem::path& made,
                               std::string& error) = 0;
  // Writes all of `bytes`.
  virtual bool Write(int fd, std::string_view bytes, std::string& error) = 0;
  // Flushes the file's data to the disk.
  virtual bool Flush(int fd, std::string& error) = 0;
  virtual bool Close(int fd, std::string& error) = 0;
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) = 0;
  // Removes a temporary file left by a failed save; a missing file is no error.
  virtual void Remove(const std::filesystem::path& path) = 0;
  // Makes a rename inside `folder` survive power loss.
  virtual void FlushFolder(const std::filesystem::path& folder) = 0;
};

class PosixFileWriter : public FileWriter {
 public:
  bool CreateTemporary(const std::filesystem::path& target, int& fd, std::filesystem::path& made,
                       std::string& error) override;
  bool Write(int fd, std::string_view bytes, std::string& error) override;
  bool Flush(int fd, std::string& error) override;
  bool Close(int fd, std::string& error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override;
  void Remove(const std::filesystem::path& path) override;
  void FlushFolder(const std::filesystem::path& folder) override;
};

// True for a name CreateTemporary makes ("Purlwickhopper.json.a1B2c3.tmp"): what a killed save leaves.
bool IsTemporaryName(std::string_view fileName);

}  // namespace engine
