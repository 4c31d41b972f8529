#pragma once
// A file writer that fails the way a crash or a full disk would, for the save tests:
//
//   FaultyWriter::Install(storage, {.failAfterBytes = 10});   // the next writes stop after 10 bytes
//   storage.SetWriter(nullptr);                               // real writes again
//
// A crash cleans nothing up, so with `leaveTemporary` the partial temporary file stays behind.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/file_writer.h"
#include "engine/platform/storage.h"

namespace pwhtest {

class FaultyWriter : public engine::PosixFileWriter {
 public:
  struct Fault {
    std::optional<size_t> failAfterBytes;  // the temporary file stops after this many bytes
    bool failBeforeRename = false;         // all written and flushed, but the rename never happens
    std::string failRenamesTo;             // only renames (and moves) onto a path holding this text fail
    bool leaveTemporary = false;           // keep the partial temporary file, as a crash would
  };

  explicit FaultyWriter(Fault fault) : fault_(fault) {}
  // Puts a writer with `fault` into `storage`; it stays there until SetWriter(nullptr).
  static void Install(engine::Storage& storage, Fault fault);

  bool Write(int fd, std::string_view bytes, std::string& error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override;
  void Remove(const std::filesystem::path& path) override;

 private:
  Fault fault_;
};

// Every temporary file a save left directly in `folder`.
std::vector<std::filesystem::path> TemporaryFilesIn(const std::filesystem::path& folder);

}  // namespace pwhtest
