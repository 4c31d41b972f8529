// The settings layers: the input as the user's settings.json and, split at its first NUL byte, as an
// environment value; then every typed read and the dump.

#include <cstdint>
#include <string>

#include "engine/platform/settings.h"
#include "engine/platform/storage.h"
#include "engine/scene/resources.h"
#include "fuzz_support.h"

// Feeds one input to the file and the environment source at once, then reads four keys through
// every typed getter used here, whatever type the input gave them. The folder and the resources
// are static, so they are built on the first call and reused; emptying the folder each time keeps
// one input's file from reaching the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pwhfuzz::QuietLog();
  static const auto folder = pwhfuzz::Folder("data");
  static const engine::Resources resources({engine::DefaultAssetsDir()});
  const std::string input(pwhfuzz::Text(data, size));
  // For the bytes "{}", NUL, "60" the cut is 2: the file gets "{}" and env gets "60". Without a
  // NUL the file gets everything and env is empty, yet the lookup below still returns it as a
  // value.
  const size_t cut = input.find('\0');
  pwhfuzz::Empty(folder);
  pwhfuzz::WriteFile(folder / engine::Settings::kFileName, data, cut == std::string::npos ? size : cut);
  const std::string env = cut == std::string::npos ? std::string() : input.substr(cut + 1);
  engine::Storage storage(folder);
  engine::Settings settings(resources, storage, [&env](const std::string& name) -> std::optional<std::string> {
    if (name == "PWH_SETTING_FRAME_RATE" || name == "PWH_SETTING_BANNER_AD_UNIT_ID") return env;
    return std::nullopt;
  });
  for (const char* key : {engine::setting::kFrameRate, engine::setting::kPhysicsStep,
                          engine::setting::kBannerAdUnitId, engine::setting::kAdLoadDelay}) {
    (void)settings.GetInt(key, 1);
    (void)settings.GetDouble(key, 1);
    (void)settings.GetBool(key, false);
    (void)settings.GetString(key).size();
  }
  (void)settings.values().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
  return 0;
}
