/*
 * Each override looks at the installed fault and either passes the call to the real POSIX writer
 * or cuts it short, so a save meets the failure at a chosen step.
 */
#include "support/faulty_writer.h"

#include <memory>

namespace pwhtest {

void FaultyWriter::Install(engine::Storage& storage, Fault fault) {
  storage.SetWriter(std::make_unique<FaultyWriter>(fault));
}

bool FaultyWriter::Write(int fd, std::string_view bytes, std::string& error) {
  // The limit applies to each call: with 10, a write of 10 bytes succeeds, while one of 11 puts 10
  // on disk and reports failure.
  if (!fault_.failAfterBytes || *fault_.failAfterBytes >= bytes.size()) return PosixFileWriter::Write(fd, bytes, error);
  PosixFileWriter::Write(fd, bytes.substr(0, *fault_.failAfterBytes), error);
  error = "the write stopped part-way (fault)";
  return false;
}

bool FaultyWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  const bool fails = fault_.failBeforeRename ||
                     (!fault_.failRenamesTo.empty() && to.string().find(fault_.failRenamesTo) != std::string::npos);
  if (!fails) return PosixFileWriter::Rename(from, to, error);
  error = "stopped before the rename (fault)";
  return false;
}

void FaultyWriter::Remove(const std::filesystem::path& path) {
  if (!fault_.leaveTemporary) PosixFileWriter::Remove(path);
}

std::vector<std::filesystem::path> TemporaryFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // The error code makes a missing folder give an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (engine::IsTemporaryName(entry.path().filename().string())) found.push_back(entry.path());
  }
  return found;
}

}  // namespace pwhtest
