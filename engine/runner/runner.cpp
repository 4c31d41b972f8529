/*
 * Runs the game from the command line: parses options, checks the script, locks the data folder,
 * builds the runtime, loads the start scene, then plays. Script steps go through one table of
 * kinds, each with a check and a run function. CheckScript passes over the whole script before
 * anything starts, and the run functions rely on that, converting values without testing their
 * types again. Check and run functions report a problem as text, with an empty string for success,
 * and the main function turns problems into exit codes.
 */
#include "engine/runner/runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/settings.h"
#include "engine/platform/ticks.h"
#include "engine/platform/wall_clock.h"
#include "engine/scene/dump.h"
#include "engine/scene/resources.h"
#include "engine/ui/clickable.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

std::map<std::string, ScriptStepKind>& StepKinds();

std::string CheckCount(const Json& v) {
  // A number written as 60.0 is a floating-point value in JSON and is refused. An integer too
  // large for int64_t turns negative in the conversion and is refused as well.
  return v.is_number_integer() && v.get<int64_t>() >= 0 ? "" : "expects a whole number of frames, 0 or more";
}

// Longer runs than this are a typing slip, and far longer ones do not fit a frame count.
constexpr double kMaxSeconds = 1e9;

std::string CheckSeconds(const Json& v) {
  return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kMaxSeconds
             ? ""
             : "expects a number of seconds from 0 to 1e9";
}

// The bound leaves a wide margin for off-screen points while keeping the later conversion to float
// finite.
bool IsPixel(const Json& v) { return v.is_number() && std::abs(v.get<double>()) <= 1e9; }

// An empty list passes: it is how a script lifts all fingers.
std::string CheckTouches(const Json& v) {
  if (!v.is_array()) return "expects a list of [x, y] pixel positions";
  for (const auto& t : v) {
    if (!t.is_array() || t.size() != 2 || !IsPixel(t[0]) || !IsPixel(t[1])) {
      return "expects a list of [x, y] pixel positions";
    }
  }
  return "";
}

std::string CheckBool(const Json& v) { return v.is_boolean() ? "" : "expects true or false"; }
std::string CheckText(const Json& v) { return v.is_string() && !v.get<std::string>().empty() ? "" : "expects a name"; }

std::string CheckApp(const Json& v) {
  if (v.is_string()) {
    auto s = v.get<std::string>();
    if (s == "pause" || s == "resume" || s == "quit") return "";
  }
  return "expects \"pause\", \"resume\" or \"quit\"";
}

std::string RunClick(Runtime& rt, const Json& v, std::ostream&) {
  std::string path = v.get<std::string>();
  Ref<GameObject> target = rt.Find(path);
  if (!target) return "no shown object '" + path + "' to click";
  // Only what a player could press now: a switched-off or greyed-out button fails the run. The copy
  // keeps the components alive while their handlers run.
  const auto components = target->components();
  // Pressability is settled for all components before the first click, so a handler that switches
  // off its neighbour does not change which ones are pressed in this step.
  std::vector<Clickable*> pressable;
  bool found = false;
  for (const auto& c : components) {
    if (auto* clickable = dynamic_cast<Clickable*>(c.get()); clickable && !c->IsGone()) {
      found = true;
      if (clickable->CanBeClicked()) pressable.push_back(clickable);
    }
  }
  // Two separate messages, so the script's writer can tell a wrong path from a button that is
  // merely not ready yet.
  if (!found) return "object '" + path + "' has nothing to click";
  if (pressable.empty()) return "button '" + path + "' is switched off or not interactable";
  for (auto* clickable : pressable) clickable->Click();
  // Objects the handlers destroyed are cleared now, so the next step does not find them.
  rt.FlushDestroyed();
  return "";
}

// Receives the whole step, since "slide" has a second key. Reading step["value"] needs the key to
// exist, which KindOf has made sure of before any check runs.
std::string CheckSlide(const Json& step) {
  if (!step["slide"].is_string() || step["slide"].get<std::string>().empty()) return "expects the slider's path";
  return step["value"].is_number() ? "" : "expects a number as its \"value\"";
}

// The player's drag, so a hidden, switched-off or greyed-out slider cannot be moved.
std::string RunSlide(Runtime& rt, const Json& step, std::ostream&) {
  const std::string path = step["slide"].get<std::string>();
  Ref<GameObject> target = rt.Find(path);
  if (!target) return "no shown object '" + path + "' to slide";
  Ref<Slider> slider = target->GetComponent<Slider>();
  if (!slider) return "object '" + path + "' is not a slider";
  if (!slider->interactable || !slider->enabled()) return "slider '" + path + "' is switched off or not interactable";
  // Clamped into float range first: a huge number must not overflow the conversion.
  const double value = std::clamp(step["value"].get<double>(), double(std::numeric_limits<float>::lowest()),
                                  double(std::numeric_limits<float>::max()));
  // The slider gets the requested value as a drag; limiting it to the slider's own range is not
  // done here.
  slider->Drag(static_cast<float>(value));
  rt.FlushDestroyed();
  return "";
}

std::string CheckWait(const Json& step) {
  if (!step["wait"].is_string() || step["wait"].get<std::string>().empty()) return "expects a scene's name";
  // Reuses the range of "seconds" but words the problem with the key's name, because the caller's
  // prefix names just "wait".
  return CheckSeconds(step["within"]).empty() ? "" : "expects \"within\": seconds from 0 to 1e9";
}

// Plays frames until the named scene is the active one, for at most that many seconds of frames (counted
// unscaled, so a game that freezes its time still ends the wait).
std::string RunWait(Runtime& rt, const Json& step, std::ostream&) {
  const std::string scene = step["wait"].get<std::string>();
  const double seconds = step["within"].get<double>();
  // The small subtraction absorbs rounding in the division: a quotient of 60.0000000001 would
  // otherwise be rounded up to 61 frames. With a frame of 0.02 s, 0.5 s gives 25.
  const auto frames = static_cast<int64_t>(std::ceil(seconds / rt.clock().frameDelta - 1e-9));
  // The scene's name is tested before the count, so a scene that arrives with the last permitted
  // frame passes, and one already active costs no frame. "within": 0 therefore just asserts the
  // present scene.
  for (int64_t i = 0; rt.activeSceneName() != scene; ++i) {
    if (i >= frames) return "scene '" + scene + "' is not loaded after " + Json(seconds).dump() + " seconds";
    rt.Step();
  }
  return "";
}

std::string RunDump(Runtime& rt, const Json& v, std::ostream& out) {
  std::string what = v.get<std::string>();
  // "scene" is a reserved word here and selects the full dump, so an object whose path is exactly
  // that cannot be dumped alone.
  if (what == "scene") {
    Json scene = DescribeScene();
    AudioSystem::OneShotsPlayed played = AudioSystem::Of(rt).TakeOneShots();
    Json shots = Json::array();
    for (const auto& shot : played.latest) {
      shots.push_back({{"clip", shot.clip}, {"source", shot.source}, {"volume", shot.volume}});
    }
    scene["oneShots"] = std::move(shots);
    // The key appears just when shots were dropped; a reader should take its absence as 0.
    if (played.dropped > 0) scene["oneShotsDropped"] = played.dropped;
    // std::endl flushes, so a program reading the pipe gets each dump as soon as its step has run.
    out << scene.dump() << std::endl;
    return "";
  }
  Ref<GameObject> target = rt.Find(what);
  if (!target) {
    // Hidden objects can be dumped too: look among everything live.
    for (const auto& o : rt.AllObjects()) {
      // The loop goes on after a match, so among hidden objects that share a path the last one
      // listed is dumped.
      if (o->Path() == what) target = o;
    }
  }
  if (!target) return "no object '" + what + "' to dump";
  out << DescribeScene(target.get()).dump() << std::endl;
  return "";
}

// The table is a static inside the function so that it is built on first use; a step kind
// registered during static initialisation in another source file still finds it ready. An entry
// holds the check, the run function and the names of extra keys. Kinds with extra keys ("slide",
// "wait") are handed the whole step, the others just their value. Being a map, it keeps pointers
// to its entries valid when more are added.
std::map<std::string, ScriptStepKind>& StepKinds() {
  static std::map<std::string, ScriptStepKind> kinds = {
      {"frames", {CheckCount, [](Runtime& rt, const Json& v, std::ostream&) {
                    rt.StepFrames(v.get<int64_t>());
                    return std::string();
                  }}},
      {"seconds", {CheckSeconds, [](Runtime& rt, const Json& v, std::ostream&) {
                     rt.StepSeconds(v.get<double>());
                     return std::string();
                   }}},
      {"touches", {CheckTouches, [](Runtime& rt, const Json& v, std::ostream&) {
                     // Replaces the whole set of touches: a script that moves one of two fingers
                     // must list both again.
                     rt.input().touches.clear();
                     for (const auto& t : v) {
                       rt.input().touches.push_back({static_cast<float>(t[0].get<double>()),
                                                     static_cast<float>(t[1].get<double>())});
                     }
                     return std::string();
                   }}},
      {"back", {CheckBool, [](Runtime& rt, const Json& v, std::ostream&) {
                  rt.input().backHeld = v.get<bool>();
                  return std::string();
                }}},
      {"click", {CheckText, RunClick}},
      {"load", {CheckText, [](Runtime& rt, const Json& v, std::ostream&) {
                  rt.LoadScene(v.get<std::string>());
                  rt.Step();  // the load takes effect at the start of a frame
                  return std::string();
                }}},
      {"app", {CheckApp, [](Runtime& rt, const Json& v, std::ostream&) {
                 auto s = v.get<std::string>();
                 // CheckApp has let through three words, so what is not "quit" is "pause" or
                 // "resume", and the comparison below tells these apart.
                 if (s == "quit") {
                   rt.SendApplicationQuit();
                 } else {
                   rt.SendApplicationPause(s == "pause");
                 }
                 return std::string();
               }}},
      {"dump", {CheckText, RunDump}},
      {"slide", {CheckSlide, RunSlide, {"value"}}},
      {"wait", {CheckWait, RunWait, {"within"}}},
  };
  return kinds;
}

// Null means the file could not be opened. An empty file gives an empty string, which then fails
// as JSON with its own message.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path DefaultDataDir(const AppInfo& app) {
  // A variable that is set but empty counts as unset; otherwise the folder would become relative
  // to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / app.dataFolderName;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / app.dataFolderName;
  }
  return std::filesystem::current_path() / (app.dataFolderName + "-data");
}

// Built on first use, like the step table, so it can be installed from a static initialiser. Until
// then its functions are empty, which the main function reads as "no window".
FrontEnd& InstalledFrontEnd() {
  static FrontEnd frontEnd;
  return frontEnd;
}

}  // namespace

void SetFrontEnd(FrontEnd frontEnd) { InstalledFrontEnd() = std::move(frontEnd); }

// False when the key is taken; the earlier kind then stays in place, so a game cannot replace a
// built-in step by accident.
bool RegisterScriptStep(const std::string& key, ScriptStepKind kind) {
  return StepKinds().emplace(key, std::move(kind)).second;
}

namespace {

// The step's kind, or null with the reason in `problem`.
const ScriptStepKind* KindOf(const Json& step, std::string& key, std::string& problem) {
  const char* shape = "a step is an object with one key, such as {\"frames\": 60}";
  if (!step.is_object() || step.empty()) {
    problem = shape;
    return nullptr;
  }
  const ScriptStepKind* found = nullptr;
  // Looks for the one key that names a kind and skips the rest for now. In {"slide":
  // "Menu/Volume", "value": 0.5} "slide" is found and "value" passed over. A kind registered under
  // the name of another's extra key, such as "value", would make such steps count as two kinds and
  // be refused.
  for (const auto& [k, v] : step.items()) {
    auto kind = StepKinds().find(k);
    if (kind == StepKinds().end()) continue;
    if (found) {
      problem = shape;
      return nullptr;
    }
    found = &kind->second;
    key = k;
  }
  if (!found) {
    // A single unknown key is most likely a misspelt step, so it is named; with several keys there
    // is no telling which was meant.
    problem = step.size() == 1 ? "unknown step \"" + step.begin().key() + "\"" : shape;
    return nullptr;
  }
  // Second pass: the remaining keys must be extra keys of the kind found, so a misspelt "valeu" is
  // reported rather than ignored.
  for (const auto& [k, v] : step.items()) {
    if (k != key && std::find(found->arguments.begin(), found->arguments.end(), k) == found->arguments.end()) {
      problem = found->arguments.empty() ? shape : "\"" + key + "\" does not take \"" + k + "\"";
      return nullptr;
    }
  }
  for (const auto& argument : found->arguments) {
    if (!step.contains(argument)) {
      problem = "\"" + key + "\" needs \"" + argument + "\" too";
      return nullptr;
    }
  }
  return found;
}

// The result refers into `step`, which must outlive it. Both check and run get their value through
// here, so the two see the same shape.
const Json& ValueFor(const ScriptStepKind& kind, const Json& step, const std::string& key) {
  return kind.arguments.empty() ? step.at(key) : step;
}

}  // namespace

std::string CheckScript(const Json& script) {
  if (!script.is_array()) return "a script is a JSON list of steps";
  for (size_t i = 0; i < script.size(); ++i) {
    // Steps are numbered from 1 in messages, here and in PlayScript.
    std::string at = "step " + std::to_string(i + 1) + ": ";
    std::string key, problem;
    const ScriptStepKind* kind = KindOf(script[i], key, problem);
    if (!kind) return at + problem;
    // The check's text completes the sentence, as in: step 2: "frames" expects a whole number of
    // frames, 0 or more. Check functions should therefore start with a verb.
    if (problem = kind->check(ValueFor(*kind, script[i], key)); !problem.empty()) {
      return at + "\"" + key + "\" " + problem;
    }
  }
  return "";
}

// The script must have passed CheckScript. The kind is looked up again, but the value is not
// checked again, and a value of the wrong type would throw inside the run function.
std::string PlayScript(Runtime& runtime, const Json& script, std::ostream& out) {
  for (size_t i = 0; i < script.size(); ++i) {
    std::string key, problem;
    const ScriptStepKind* kind = KindOf(script[i], key, problem);
    if (kind) problem = kind->run(runtime, ValueFor(*kind, script[i], key), out);
    if (!problem.empty()) return "step " + std::to_string(i + 1) + ": " + problem;
    // A quit ends the script early and counts as success; the steps after it are skipped.
    if (runtime.quitRequested()) break;
  }
  return "";
}

// Null with the reason in `error` at the first bad argument. `error` must be empty on entry, since
// the number options below test it to see whether a message has been set.
std::optional<RunnerOptions> ParseRunnerArgs(const std::vector<std::string>& args, std::string& error) {
  RunnerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // Moves the outer loop's index past the value, so it is not read as an option. `a` still
      // refers to the option itself and can be used in messages afterwards.
      return args[++i];
    };
    auto number = [&](auto& out) {
      auto v = value();
      if (!v) return false;
      std::istringstream in(*v);
      in >> out;
      // The text must be used up to its end: "60" passes, while "60x" and "60 " stop early and
      // fail.
      if (!in || !in.eof()) {
        error = a + ": '" + *v + "' is not a number";
        return false;
      }
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--list-classes") {
      o.listClasses = true;
    } else if (a == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) {
        // An empty folder would fall back to the player's own data folder.
        error = "--data-dir expects a folder";
        return std::nullopt;
      }
      o.dataDir = *v;
    } else if (a == "--assets") {
      auto v = value();
      if (!v) return std::nullopt;
      // Repeated use adds folders in the order given, and the main function puts them after the
      // built-in one; other options keep their last value.
      o.assets.emplace_back(*v);
    } else if (a == "--seed") {
      // from_chars, unlike a stream, takes no sign: "-1" must not wrap round to 2^64 - 1.
      auto v = value();
      if (!v) return std::nullopt;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.seed);
      // Comparing `end` with the end of the text refuses trailing characters such as "12a"; a
      // number past 64 bits sets `ec`.
      if (ec != std::errc() || end != v->data() + v->size() || v->empty()) {
        error = "--seed expects a whole number from 0 to 18446744073709551615";
        return std::nullopt;
      }
    } else if (a == "--platform") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v != "android" && *v != "desktop") {
        error = "--platform expects android or desktop";
        return std::nullopt;
      }
      o.platform = *v;
    } else if (a == "--clock") {
      auto v = value();
      if (!v) return std::nullopt;
      // Parsed here just to validate. The text is kept and parsed again at start-up, where the
      // result is used without a test because of this check.
      if (!ticks::ParseIso8601(*v)) {
        error = "--clock expects a date and time with an offset, such as 2026-12-27T10:00:00+09:00";
        return std::nullopt;
      }
      o.clock = *v;
    } else if (a == "--scene") {
      auto v = value();
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--script") {
      auto v = value();
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!number(n) || n < 0) {
        // A missing or malformed value has already set a more exact message; this one is for a
        // well-formed negative number.
        if (error.empty()) error = "--frames expects 0 or more";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!number(s) || !(s >= 0 && s <= kMaxSeconds)) {
        if (error.empty()) error = "--seconds expects a number from 0 to 1e9";
        return std::nullopt;
      }
      o.seconds = s;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

std::string RunnerUsage(const AppInfo& app) {
  const std::string indent(app.name.size() + 1, ' ');
  std::string steps;
  // Read from the live table, so steps registered by the game are listed too, in alphabetical
  // order.
  for (const auto& [key, kind] : StepKinds()) steps += (steps.empty() ? "" : ", ") + key;
  return "usage: " + app.name + " [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--platform android|desktop]\n" +
         indent + "[--scene NAME] [--script FILE] [--frames N] [--seconds S] [--clock DATE-TIME]\n" + indent +
         "[--list-classes] [--help]\n"
         "\n"
         "  --headless        run without a window (a build without a front end always does)\n"
         "  --data-dir DIR    the app's private data folder (default $XDG_DATA_HOME/" + app.dataFolderName +
         "\n                    or ~/.local/share/" + app.dataFolderName + ")\n"
         "  --assets DIR      an assets folder layered over the built-in one (may be given more than once)\n"
         "  --seed N          the seed of the game's random draws (default 0)\n"
         "  --platform P      android (default) or desktop\n"
         "  --scene NAME      start in that scene instead of the one at build index 0\n"
         "  --script FILE     a JSON list of steps, checked before anything runs, then played in order\n"
         "  --frames N        frames to play (after the script)\n"
         "  --seconds S       seconds of game time to play (after the script)\n"
         "  --clock DATE-TIME the date and time at start-up, such as 2026-12-27T10:00:00+09:00\n"
         "  --list-classes    print every registered class with its fields and methods, as JSON\n"
         "  --help, -h        print this text\n"
         "\n"
         "Script steps: " + steps + ".\n"
         "Without --script, --frames or --seconds the game plays until it quits.\n"
         "Dumps go to standard output, one JSON line each; log lines go to standard error. Exit codes:\n"
         "0 done, 1 the game could not start (or stopped on an unexpected error), 2 bad arguments or script,\n"
         "3 a step failed while playing.\n";
}

namespace {
int RunnerMainUnguarded(int argc, char** argv, const AppInfo& app);

// One line on standard error; names and paths in it come from outside, so it is escaped like a log line.
void Complain(const AppInfo& app, const std::string& message) {
  std::cerr << app.name << ": " << EscapeForLog(message) << "\n";
}
}  // namespace

// By the time the handler runs, unwinding has destroyed the runtime and then released the folder
// lock, so the message comes after both.
int RunnerMain(int argc, char** argv, const AppInfo& app) {
  try {
    return RunnerMainUnguarded(argc, argv, app);
  } catch (const std::exception& e) {
    Complain(app, std::string("stopped by an unexpected error: ") + e.what());
    return 1;
  }
}

namespace {
int RunnerMainUnguarded(int argc, char** argv, const AppInfo& app) {
  // Skips the program's name; argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseRunnerArgs(args, error);
  if (!options) {
    Complain(app, error);
    std::cerr << app.name << ": see " << app.name << " --help\n";
    return 2;
  }
  // Help and the class list return before the data folder is locked or a runtime is built, so they
  // work beside a running game.
  if (options->help) {
    std::cout << RunnerUsage(app);
    return 0;
  }
  if (options->listClasses) {
    std::cout << DescribeClasses().dump(2) << std::endl;
    return 0;
  }

  // The script is read and checked before the folder is locked, so a bad one exits with 2 and
  // leaves the player's data alone. Without --script the empty list plays as no steps.
  Json script = Json::array();
  if (options->script) {
    auto text = ReadWholeFile(*options->script);
    if (!text) {
      Complain(app, "cannot read script '" + options->script->string() + "'");
      return 2;
    }
    std::string why;
    auto parsed = ParseJsonText<Json>(*text, why);
    if (!parsed) {
      Complain(app, "script '" + options->script->string() + "' is not valid JSON: " + why);
      return 2;
    }
    script = std::move(*parsed);
    if (std::string problem = CheckScript(script); !problem.empty()) {
      Complain(app, "script '" + options->script->string() + "': " + problem);
      return 2;
    }
  }
  const FrontEnd& frontEnd = InstalledFrontEnd();
  // A window needs both the player's wish and an installed front end; a missing one is logged and
  // is not an error.
  const bool windowed = !options->headless && frontEnd.open;
  if (!options->headless && !windowed) Log("this build has no window front end; running headless");

  RuntimeConfig config;
  config.assetDirs.push_back(DefaultAssetsDir());
  for (const auto& dir : options->assets) config.assetDirs.push_back(dir);
  config.dataDir = options->dataDir.empty() ? DefaultDataDir(app) : options->dataDir;
  // Held until the runtime (declared after it) has written its last file.
  auto folderLock = DataFolderLock::Acquire(config.dataDir, error);
  if (!folderLock) {
    Complain(app, error);
    return 1;
  }
  config.seed = options->seed;
  config.platform = options->platform;
  Runtime runtime(config);
  ApplyTimingSettings(runtime);
  if (options->clock) {
    const auto start = *ticks::ParseIso8601(*options->clock);
    // Installed before the start scene loads, so its objects see the fixed time from their first
    // call. For 10:00:00+09:00 the instant is 01:00:00 UTC with an offset of 32400 s; after 90
    // unscaled seconds local time is 10:01:30.
    WallClock::Of(runtime).UseFakeTime(start.utc, start.offsetSeconds).FollowElapsed([&runtime] {
      return runtime.clock().unscaledTime;
    });
  }

  if (windowed) {
    // Opened with the runtime ready but the start scene not yet loaded.
    if (std::string problem = frontEnd.open(runtime, *options); !problem.empty()) {
      std::cerr << "purlwickhopper: " << problem << "\n";
      return 1;
    }
  }

  std::string start;
  if (options->scene) {
    start = *options->scene;
  } else if (auto first = runtime.resources().SceneAtBuildIndex(0)) {
    // Build index 0 is the fallback; with --scene the build order is not consulted and may be
    // empty.
    start = *first;
  } else {
    Complain(app, "no start scene: the build order is empty and no --scene was given");
    return 1;
  }
  if (!runtime.LoadSceneNow(start)) {
    Complain(app, "cannot load the start scene '" + start + "'");
    return 1;
  }

  if (std::string problem = PlayScript(runtime, script, std::cout); !problem.empty()) {
    Complain(app, "script stopped at " + problem);
    // Dumps from the steps before the failed one have already been written.
    return 3;
  }
  if (!runtime.quitRequested()) {
    // Given together, the two add up: --frames 60 --seconds 2 plays 60 frames and then two more
    // seconds.
    if (options->frames) runtime.StepFrames(*options->frames);
    if (options->seconds) runtime.StepSeconds(*options->seconds);
    // Any of the three options bounds the run, so a script by itself ends after its last step.
    // Without them a headless run goes on until the game asks to quit.
    if (!options->script && !options->frames && !options->seconds) {
      if (windowed && frontEnd.play) {
        frontEnd.play(runtime);
      } else {
        while (!runtime.quitRequested()) runtime.Step();
      }
    }
  }
  return 0;
}
}  // namespace

}  // namespace engine
