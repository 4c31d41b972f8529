// A scene and a template from the input, over the built-in assets: loaded, instantiated, played for a
// few frames and dumped.

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/platform/storage.h"
#include "engine/scene/dump.h"
#include "engine/scene/resources.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pwhfuzz::QuietLog();
  static const auto assets = pwhfuzz::Folder("assets");
  static const auto folder = pwhfuzz::Folder("data");
  pwhfuzz::WriteFile(assets / "scenes" / "Fuzz.json", data, size);
  pwhfuzz::WriteFile(assets / "Resources" / "Prefabs" / "Fuzz.json", data, size);
  pwhfuzz::Empty(folder);
  engine::RuntimeConfig config;
  config.assetDirs = {engine::DefaultAssetsDir(), assets};
  config.dataDir = folder;
  engine::Runtime runtime(config);
  pwhfuzz::Unsynced(engine::Storage::Of(runtime));
  if (runtime.LoadSceneNow("Fuzz")) {
    runtime.Instantiate("Prefabs/Fuzz");
    runtime.StepFrames(3);
    (void)engine::DescribeScene().dump(-1, ' ', false, engine::Json::error_handler_t::replace).size();
  }
  return 0;
}
