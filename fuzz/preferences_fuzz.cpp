// The preference store reading its file, then saving it back.

#include <cstdint>

#include "engine/platform/preferences.h"
#include "engine/platform/storage.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pwhfuzz::QuietLog();
  static const auto folder = pwhfuzz::Folder("data");
  // The folder is shared by all runs in the process, so it is emptied to keep one input's saved
  // file from reaching the next.
  pwhfuzz::Empty(folder);
  pwhfuzz::WriteFile(folder / engine::Preferences::kFileName, data, size);
  engine::Storage storage(folder);
  // The writer is replaced before Save runs, so saving skips the disk flushes.
  pwhfuzz::Unsynced(storage);
  engine::Preferences prefs(storage);
  (void)prefs.GetString("Time");
  prefs.SetString("Time", "1");
  prefs.Save();
  return 0;
}
