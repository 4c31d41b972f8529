// The save reader on its own, then the game's load path: the file in the data folder, loaded by the
// data controller (kept aside when damaged) and written back.

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/platform/storage.h"
#include "fuzz_support.h"
#include "game/core/data_controller.h"
#include "game/core/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pwhfuzz::QuietLog();
  GameData first;
  GameData2 second;
  ReadSaveJson(pwhfuzz::Text(data, size), first);
  ReadSaveJson(pwhfuzz::Text(data, size), second);
  (void)WriteSaveJson(first).size();

  static const auto folder = pwhfuzz::Folder("data");
  pwhfuzz::Empty(folder);
  pwhfuzz::WriteFile(folder / "Purlwickhopper.json", data, size);
  pwhfuzz::WriteFile(folder / "Purlwickhopper2.json", data, size);
  engine::RuntimeConfig config;
  config.dataDir = folder;
  engine::Runtime runtime(config);
  pwhfuzz::Unsynced(engine::Storage::Of(runtime));
  auto controller = DataController::Instance();
  controller->gameData().Leaf += 1;
  controller->SaveGameData();
  (void)controller->DumpGameData().size();
  return 0;
}
