#pragma once
// What every fuzz target shares: a quiet log, private folders that last for the process, and a file
// writer of whole inputs.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/storage.h"

namespace pwhfuzz {

// Saves as the game makes them, less the flushes to disk: they only cost the fuzzer time.
class UnsyncedWriter : public engine::PosixFileWriter {
 public:
  bool Flush(int, std::string&) override { return true; }
  void FlushFolder(const std::filesystem::path&) override {}
};

inline void Unsynced(engine::Storage& storage) { storage.SetWriter(std::make_unique<UnsyncedWriter>()); }

// Log lines are formatted (so their code runs) but go nowhere: the fuzzer's output stays readable.
inline void QuietLog() {
  static const bool set = [] {
    engine::SetLogSink([](engine::LogLevel, std::string_view line) { (void)line.size(); });
    return true;
  }();
  (void)set;
}

// A folder of this process, emptied on request.
inline std::filesystem::path Folder(const std::string& name) {
  // In memory where the system has a memory-backed folder.
  static const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  static const std::filesystem::path root = base / ("pwh-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / name);
  return root / name;
}

inline void Empty(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pwhfuzz
