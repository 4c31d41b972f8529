// Runner scripts: parsed and checked like the runner's own, then played against the engine's check
// scene when they are short; the input's lines are also tried as command-line options.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/core/runtime.h"
#include "engine/platform/storage.h"
#include "engine/runner/runner.h"
#include "fuzz_support.h"

namespace {

// Frames a script would play; long ones are valid but only cost the fuzzer time.
double Cost(const engine::Json& script) {
  double frames = 0;
  for (const auto& step : script) {
    const std::string& key = step.begin().key();
    const engine::Json& value = step.begin().value();
    if (key == "frames") frames += value.get<double>();
    if (key == "seconds") frames += value.get<double>() * 60;
    if (key == "load") frames += 1;
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pwhfuzz::QuietLog();
  const std::string input(pwhfuzz::Text(data, size));
  std::vector<std::string> args;
  std::istringstream lines(input);
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  std::string error;
  (void)engine::ParseRunnerArgs(args, error);

  auto script = engine::ParseJsonText<engine::Json>(input, error);
  if (!script || !engine::CheckScript(*script).empty() || Cost(*script) > 120) return 0;
  static const auto folder = pwhfuzz::Folder("data");
  pwhfuzz::Empty(folder);
  engine::RuntimeConfig config;
  config.dataDir = folder;
  engine::Runtime runtime(config);
  pwhfuzz::Unsynced(engine::Storage::Of(runtime));
  if (!runtime.LoadSceneNow("EngineCheck")) return 0;
  std::ostringstream out;
  (void)engine::PlayScript(runtime, *script, out);
  return 0;
}
