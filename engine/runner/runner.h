#pragma once
// The runner: starts the game, plays a script of steps and prints dumps. This is how a reported
// problem is replayed and how the game is checked from outside. With --headless (or in a build without
// a front end) no window opens; otherwise the installed front end shows the game, and the same options
// and steps drive it.
//
//   APP --headless [--data-dir DIR] [--assets DIR] [--seed N] [--platform android|desktop]
//       [--scene NAME] [--script FILE] [--frames N] [--seconds S] [--clock 2026-12-27T10:00:00+09:00]
//       [--list-classes] [--help]
// --clock fixes the date and time of day at start-up (offset "Z" or +hh:mm, also the local zone for the
// run); it then moves on with the game's unscaled frame time. Without it the system clock is used.
// --help prints the usage (RunnerUsage) and exits with 0.
//
// A script is a JSON list of steps, played in order:
//   {"frames": N} {"seconds": S} {"touches": [[x, y], ...]} {"back": true} {"click": "Canvas/Button"}
//   {"load": "Main"} {"app": "pause" | "resume" | "quit"} {"dump": "scene" | "OBJECT PATH"}
//   {"slide": "Canvas/Slider", "value": V} (service_steps.cpp adds "ad" and "push")
// Dumps go to standard output, one JSON line each; log lines go to standard error.
//
// The engine names no app: the executable passes its AppInfo to RunnerMain.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Runtime;
using Json = nlohmann::ordered_json;

struct RunnerOptions {
  bool headless = false;
  std::filesystem::path dataDir;
  std::vector<std::filesystem::path> assets;
  uint64_t seed = 0;
  std::string platform = "android";
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> script;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  bool listClasses = false;
  std::optional<std::string> clock;  // checked ISO 8601 text with an offset
  bool help = false;
};

// What the executable tells the engine about itself.
struct AppInfo {
  std::string name;            // the executable's name, at the head of its messages and in the usage
  std::string dataFolderName;  // the default data folder's name, under $XDG_DATA_HOME or ~/.local/share
};

// Null and a message in `error` on bad arguments.
std::optional<RunnerOptions> ParseRunnerArgs(const std::vector<std::string>& args, std::string& error);

// A kind of script step: a check of its value before anything runs, and what it does.
struct ScriptStepKind {
  // Empty when the value is acceptable, else what is wrong with it.
  std::function<std::string(const Json& value)> check;
  // Empty on success, else why the run has to stop.
  std::function<std::string(Runtime& runtime, const Json& value, std::ostream& out)> run;
  // Further keys the step must carry beside its own ({"slide": PATH, "value": V} has "value"). A kind
  // with arguments is handed the whole step object as its value; one without, its key's value.
  std::vector<std::string> arguments;
};
// Adds a step kind (the services layer adds its own, such as "ad"). Returns false if taken.
bool RegisterScriptStep(const std::string& key, ScriptStepKind kind);

// Checks every step; empty when the script is playable, else "step N: ...".
std::string CheckScript(const Json& script);
// Plays a checked script. Empty on success, else the reason it stopped. Stops after {"app": "quit"}.
std::string PlayScript(Runtime& runtime, const Json& script, std::ostream& out);

// A window front end. The app installs one (engine/desktop): a run without --headless then opens a
// window; without one, every run is headless.
struct FrontEnd {
  // Opens the window and puts in the real backends, after the runtime is made and before the start
  // scene loads. Empty on success, else one line saying why there is no window.
  std::function<std::string(Runtime& runtime, const RunnerOptions& options)> open;
  // Plays on real frame time until the game quits (a run given no script, frames or seconds).
  std::function<void(Runtime& runtime)> play;
};
void SetFrontEnd(FrontEnd frontEnd);

// The text --help prints: every option and every registered script step.
std::string RunnerUsage(const AppInfo& app);

int RunnerMain(int argc, char** argv, const AppInfo& app);

}  // namespace engine
