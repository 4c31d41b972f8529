// The headless runner: script checks, script steps, and the executable end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/runner/runner.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/ui/clickable.h"
#include "engine/ui/slider.h"
#include "support/command.h"
#include "support/harness.h"
#include "support/probe.h"

using engine::Json;
using pwhtest::Harness;

namespace {

// Takes the runner's click through the Clickable interface and counts how many arrive, so a test
// can tell one press from two.
class Pressable : public engine::Behaviour, public engine::Clickable {
 public:
  int presses = 0;
  void Click() override { ++presses; }
};

// A settings switch as the game wires one: each move of the slider rings once, and position 1 plays
// the music.
class Chime : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipRef ding;
  void Changed() {
    // The ring comes before the value is looked at, so a move to 0 rings just as a move to 1 does.
    source->PlayOneShot(ding, 0.5f);
    // An exact comparison is enough because the slider in the test scene takes whole numbers only.
    if (slider->value() == 1) {
      source->Play();
    } else {
      source->Stop();
    }
  }
};

using RunResult = pwhtest::CommandRun;

// `errors`: read standard error instead of standard output.
RunResult RunGame(const std::string& args, bool errors = false) {
  // The order of the redirections matters: 2>&1 first sends errors to where output goes, and
  // >/dev/null then drops only the normal output. The other way round, both would be lost. `args`
  // is pasted into the command unquoted, so a path in it must hold no spaces.
  return pwhtest::RunCommand(std::string(PWH_RUNNER) + " " + args + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null"));
}

// Each dump step prints one JSON document on a line of its own, so result i belongs to the i-th
// dump of the script.
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(Json::parse(line));
  }
  return lines;
}

}  // namespace

PWH_REGISTER(Pressable) { c.Field("presses", &Pressable::presses); }
// These names are the ones the scene texts use: the three fields are filled from the component's
// JSON, and "Changed" is the method the slider's onValueChanged calls. Renaming one here means
// changing the scene too.
PWH_REGISTER(Chime) {
  c.Field("slider", &Chime::slider);
  c.Field("source", &Chime::source);
  c.Field("ding", &Chime::ding);
  c.Method("Changed", &Chime::Changed);
}

TEST(RunnerScript, BadScriptsAreRefusedWithTheStepAndTheReason) {
  // Steps are counted from 1, and a script that is not a list gets a message without a step
  // number. The check needs no runtime or scene, so a path such as Canvas/BGM does not have to
  // exist.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {R"({"frames": 1})", "a script is a JSON list of steps"},
      {R"([{"frames": 1}, 5])", "step 2: a step is an object with one key"},
      {R"([{"frames": 1, "back": true}])", "step 1: a step is an object with one key"},
      {R"([{"jump": 1}])", "step 1: unknown step \"jump\""},
      {R"([{"frames": -1}])", "step 1: \"frames\" expects a whole number"},
      {R"([{"frames": 1.5}])", "step 1: \"frames\" expects a whole number"},
      {R"([{"seconds": "two"}])", "step 1: \"seconds\" expects a number"},
      {R"([{"touches": [[1]]}])", "step 1: \"touches\" expects a list of [x, y]"},
      {R"([{"back": 1}])", "step 1: \"back\" expects true or false"},
      {R"([{"app": "sleep"}])", "step 1: \"app\" expects \"pause\", \"resume\" or \"quit\""},
      {R"([{"click": ""}])", "step 1: \"click\" expects a name"},
      {R"([{"slide": "Canvas/BGM"}])", "step 1: \"slide\" needs \"value\" too"},
      {R"([{"slide": "", "value": 1}])", "step 1: \"slide\" expects the slider's path"},
      {R"([{"slide": "Canvas/BGM", "value": "up"}])", "step 1: \"slide\" expects a number as its \"value\""},
      {R"([{"slide": "Canvas/BGM", "value": 1, "speed": 2}])", "step 1: \"slide\" does not take \"speed\""},
      {R"([{"frames": 1, "value": 2}])", "step 1: a step is an object with one key"},
      {R"([{"value": 2}])", "step 1: unknown step \"value\""},
      {R"([{"wait": "Main"}])", "step 1: \"wait\" needs \"within\" too"},
      {R"([{"wait": "", "within": 1}])", "step 1: \"wait\" expects a scene's name"},
      {R"([{"wait": "Main", "within": -1}])", "step 1: \"wait\" expects \"within\": seconds from 0 to 1e9"},
  };
  for (const auto& c : cases) {
    // The expected text only has to occur somewhere in the answer, so a case may give just the
    // part that matters.
    EXPECT_NE(engine::CheckScript(Json::parse(c.script)).find(c.message), std::string::npos)
        << c.script << " -> " << engine::CheckScript(Json::parse(c.script));
  }
  // An empty touch list is legal, and a slide may name its value before its path.
  EXPECT_EQ(engine::CheckScript(Json::parse(R"([{"frames": 2}, {"touches": []}, {"dump": "scene"},
                                              {"value": 0.5, "slide": "Canvas/BGM"}])")), "");
}

TEST(RunnerScript, StepsDriveInputButtonsScenesAndDumps) {
  // The journal is shared by the tests in this process, so entries left by an earlier one could
  // satisfy the search for the pause below.
  pwhtest::Journal().clear();
  Harness h;
  // The position in this list becomes the build index: A is 0 and B is 1, which the second dump
  // shows.
  h.WriteBuildOrder({"A", "B"});
  h.WriteScene("A", R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Button", "components": [{"type": "Pressable"}]}]},
    {"name": "P", "position": [1, 2, 3], "components": [{"type": "Probe", "counter": 4}]}]})");
  h.WriteScene("B", R"({"objects": [{"name": "InB"}]})");
  ASSERT_TRUE(h.Load("A"));
  // P is dumped while A is still shown. No frames step stands between the load and the next dump,
  // so the load step itself must bring B in before it ends.
  auto script = Json::parse(R"([
    {"touches": [[100, 200], [5.5, 6]]}, {"back": true}, {"frames": 2},
    {"click": "Canvas/Button"}, {"click": "Canvas/Button"}, {"dump": "P"},
    {"app": "pause"}, {"app": "resume"}, {"load": "B"}, {"dump": "scene"}, {"app": "quit"}, {"frames": 100}
  ])");
  ASSERT_EQ(engine::CheckScript(script), "");
  std::ostringstream out;
  // Looked up before the script runs, because B has no Canvas/Button to find afterwards.
  auto button = h.Get<Pressable>("Canvas/Button");
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  // Touches and the back key outlast the step that sets them; they still read as held after the
  // frames, the clicks and the change of scene.
  EXPECT_EQ(h.rt().input().touches.size(), 2u);
  EXPECT_EQ(h.rt().input().touches[1], (engine::Vec2{5.5f, 6}));
  EXPECT_TRUE(h.rt().input().backHeld);
  EXPECT_EQ(button->presses, 2);
  auto lines = JsonLines(out.str());
  ASSERT_EQ(lines.size(), 2u);
  // A dump of one object has the same shape as a scene dump, with that object as the first entry
  // of the list.
  const Json& p = lines[0]["objects"][0];
  EXPECT_EQ(lines[0]["scene"], "A");
  EXPECT_EQ(p["name"], "P");
  EXPECT_EQ(p["position"], Json::parse("[1.0, 2.0, 3.0]"));
  EXPECT_EQ(p["components"][0]["type"], "Probe");
  EXPECT_EQ(p["components"][0]["counter"], 4);
  EXPECT_EQ(lines[1]["scene"], "B");
  EXPECT_EQ(lines[1]["buildIndex"], 1);
  EXPECT_EQ(lines[1]["objects"][0]["name"], "InB");
  EXPECT_TRUE(h.rt().quitRequested());
  auto journal = pwhtest::JournalOf();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "probe.Pause(true)"), journal.end());

  // Whether a name exists is known only during play, so the failure comes from PlayScript. Step
  // numbers start again at 1 with each call.
  EXPECT_EQ(engine::PlayScript(h.rt(), Json::parse(R"([{"click": "Nope"}])"), out),
            "step 1: no shown object 'Nope' to click");
}

// A wait plays frames only until its scene is shown, and stops the run once its time is up without it.
TEST(RunnerScript, AWaitEndsWhenItsSceneLoadsOrFailsTheRunWhenItDoesNot) {
  Harness h;
  h.WriteScene("A", R"({"objects": []})");
  h.WriteScene("B", R"({"objects": []})");
  ASSERT_TRUE(h.Load("A"));
  std::ostringstream out;
  const auto frame = [&] { return h.rt().clock().frame; };
  auto before = frame();
  EXPECT_EQ(engine::PlayScript(h.rt(), Json::parse(R"([{"wait": "A", "within": 5}])"), out), "");
  EXPECT_EQ(frame(), before) << "already shown: no frame played";
  // This only asks for the load. Nothing changes until a frame is played, so the wait has
  // something to wait for.
  h.rt().LoadScene("B");
  EXPECT_EQ(engine::PlayScript(h.rt(), Json::parse(R"([{"wait": "B", "within": 5}])"), out), "");
  EXPECT_EQ(frame(), before + 1) << "the frame the load takes effect in, no more";
  before = frame();
  h.rt().clock().timeScale = 0;  // a frozen game still ends the wait
  // B is shown and nobody loads A, so the wait can only run out. The frames step behind it must
  // not be played: the count below would then be 31 instead of 30.
  EXPECT_EQ(engine::PlayScript(h.rt(), Json::parse(R"([{"wait": "A", "within": 0.5}, {"frames": 1}])"), out),
            "step 1: scene 'A' is not loaded after 0.5 seconds");
  EXPECT_EQ(frame(), before + 30) << "half a second of 60 frames";
}

// What a player moves and hears, seen from outside: a slide is the player's drag, a source's dump says
// whether it plays, and each scene dump lists the one-shots since the one before.
TEST(RunnerScript, SlidesMoveSlidersAndDumpsShowWhatPlays) {
  Harness h;
  // The dumps report which clip plays, not how it sounds, so silence and placeholder bytes are
  // enough.
  h.WriteAsset("Resources/Sound/ding.wav", pwhtest::SilentWav(0.25));
  h.WriteAsset("Resources/Sound/theme.ogg", "OggS placeholder");
  // Chime listens to the Music slider and drives the AudioSource on its own object. The other
  // three objects under Canvas serve the refusals at the end: one slider cannot be used, one is
  // hidden, and Label has none.
  h.WriteScene("Menu", R"({"objects": [
    {"name": "Chime", "components": [{"type": "AudioSource", "clip": "Sound/theme", "loop": true},
      {"type": "Chime", "slider": "Canvas/Music", "source": "Chime", "ding": "Sound/ding"}]},
    {"name": "Canvas", "children": [
      {"name": "Music", "components": [{"type": "Slider", "wholeNumbers": true, "value": 0,
        "onValueChanged": [{"target": "Chime", "component": "Chime", "method": "Changed"}]}]},
      {"name": "Greyed", "components": [{"type": "Slider", "interactable": false}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Slider"}]},
      {"name": "Label"}]}]})");
  ASSERT_TRUE(h.Load("Menu"));
  // The slider starts at 0 and holds whole numbers, so the slides to 0.8, 1 and -3 leave it at 1,
  // 1 and 0. Only the first and third move it, which makes two rings. The last two slides come
  // after the final dump and are judged by the slider's value alone.
  auto script = Json::parse(R"([
    {"dump": "scene"}, {"slide": "Canvas/Music", "value": 0.8}, {"dump": "Chime"}, {"dump": "scene"},
    {"dump": "scene"}, {"slide": "Canvas/Music", "value": 1}, {"slide": "Canvas/Music", "value": -3},
    {"dump": "Chime"}, {"dump": "scene"},
    {"slide": "Canvas/Music", "value": 1e300}, {"slide": "Canvas/Music", "value": -1e300}
  ])");
  ASSERT_EQ(engine::CheckScript(script), "");
  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  auto lines = JsonLines(out.str());
  ASSERT_EQ(lines.size(), 6u);
  // Looks through the dumped object's components, since the Chime sits beside the AudioSource.
  // Without an AudioSource the answer is a null value, which equals neither true nor false.
  auto playing = [](const Json& dump) {
    for (const auto& c : dump["objects"][0]["components"]) {
      if (c["type"] == "AudioSource") return c["playing"];
    }
    return Json();
  };
  // The volume is the one Changed passes to PlayOneShot. 0.5 is exact in binary, so a float turned
  // into JSON still compares equal.
  const Json ding = Json::parse(R"({"clip": "Sound/ding", "source": "Chime", "volume": 0.5})");
  EXPECT_EQ(lines[0]["oneShots"], Json::array()) << "nothing played yet";
  EXPECT_EQ(playing(lines[1]), true) << "0.8 rounds to 1, which plays the music";
  EXPECT_FALSE(lines[1].contains("oneShots")) << "only scene dumps list one-shots";
  EXPECT_EQ(lines[2]["oneShots"], Json::array({ding}));
  EXPECT_EQ(lines[3]["oneShots"], Json::array()) << "each one-shot is listed once";
  EXPECT_EQ(playing(lines[4]), false) << "-3 clamps to 0, which stops it";
  // This list covers everything since the scene dump before it: the slide to 1, which changes
  // nothing, and the slide to -3, which moves the slider to 0 and rings.
  EXPECT_EQ(lines[5]["oneShots"], Json::array({ding})) << "a slide to where it is already rings nothing";
  EXPECT_EQ(h.Get<engine::Slider>("Canvas/Music")->value(), 0) << "huge values clamp to the ends";

  // All three pass the script check and fail only in play, where the objects are known. A hidden
  // object gets the wording for one that is not shown, even though it has a slider.
  struct Refused {
    const char* path;
    const char* message;
  } refused[] = {
      {"Canvas/Label", "step 1: object 'Canvas/Label' is not a slider"},
      {"Canvas/Greyed", "step 1: slider 'Canvas/Greyed' is switched off or not interactable"},
      {"Canvas/Hidden", "step 1: no shown object 'Canvas/Hidden' to slide"},
  };
  for (const auto& r : refused) {
    // The braces stand for list, object and key with value, so this builds [{"slide": path,
    // "value": 1}].
    Json step = Json::array({{{"slide", r.path}, {"value", 1}}});
    ASSERT_EQ(engine::CheckScript(step), "");
    EXPECT_EQ(engine::PlayScript(h.rt(), step, out), r.message);
  }
}

TEST(RunnerExecutable, PlaysAScriptAgainstAScenePrintsDumpsAndRefusesBadInput) {
  // Assets, saves and scripts each get a folder of their own, and the data folder is passed to the
  // runs that play a scene, so they do not use the player's own saves.
  pwhtest::TempDir assets("pwh-runner-assets"), data("pwh-runner-data"), work("pwh-runner-work");
  std::filesystem::create_directories(assets.path() / "scenes");
  std::ofstream(assets.path() / "scenes" / "Tiny.json") << R"({"objects": [{"name": "Dot", "tag": "Player",
      "position": [0.5, 1]}]})";
  auto script = work.path() / "play.json";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the runner starts. The scripts below are written in the same way for the same reason.
  std::ofstream(script) << R"([{"frames": 3}, {"dump": "scene"}, {"dump": "Dot"}])";
  std::string common = "--headless --assets " + assets.path().string() + " --data-dir " + data.path().string();

  RunResult ok = RunGame(common + " --scene Tiny --script " + script.string());
  ASSERT_EQ(ok.exitCode, 0) << ok.out;
  auto lines = JsonLines(ok.out);
  ASSERT_EQ(lines.size(), 2u) << ok.out;
  EXPECT_EQ(lines[0]["scene"], "Tiny");
  bool sawDot = false;
  // Dot is searched for in the whole list, so the test does not depend on its position.
  for (const auto& o : lines[0]["objects"]) sawDot |= o["name"] == "Dot" && o["tag"] == "Player";
  EXPECT_TRUE(sawDot) << ok.out;

  auto bad = work.path() / "bad.json";
  std::ofstream(bad) << R"([{"frames": "many"}])";
  // The exit code tells the kind of failure: 2 for arguments or a script that cannot be used, 1
  // for a start scene that cannot be loaded, and 3 for a script that stops during play.
  EXPECT_EQ(RunGame(common + " --scene Tiny --script " + bad.string()).exitCode, 2);
  EXPECT_EQ(RunGame(common + " --scene Tiny --script " + (work.path() / "absent.json").string()).exitCode, 2);
  EXPECT_EQ(RunGame(common + " --scene Tiny --frames lots").exitCode, 2);
  EXPECT_EQ(RunGame(common + " --scene NoSuchScene --frames 1").exitCode, 1);
  EXPECT_EQ(RunGame(common + " --platform ios").exitCode, 2);

  // A click presses only what a player could: a greyed-out or switched-off button stops the run.
  std::ofstream(assets.path() / "scenes" / "Buttons.json") << R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Open", "components": [{"type": "UIButton"}]},
      {"name": "Greyed", "components": [{"type": "UIButton", "interactable": false}]},
      {"name": "Off", "components": [{"type": "UIButton", "enabled": false}]}]}]})";
  // Not interactable and not enabled are separate switches, and either one is enough to stop the
  // click. Open runs the same kind of script to show that the step itself works.
  for (const auto& [button, exitCode] : {std::pair{"Open", 0}, {"Greyed", 3}, {"Off", 3}}) {
    auto click = work.path() / "click.json";
    std::ofstream(click) << Json::array({{{"click", std::string("Canvas/") + button}}}).dump();
    EXPECT_EQ(RunGame(common + " --scene Buttons --script " + click.string()).exitCode, exitCode) << button;
  }

  // Neither this option nor --help needs assets, a scene or a data folder.
  RunResult classes = RunGame("--list-classes");
  ASSERT_EQ(classes.exitCode, 0);
  EXPECT_TRUE(Json::parse(classes.out).is_array());

  RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  // An exact match, so nothing but the usage text may reach standard output.
  EXPECT_EQ(help.out, engine::RunnerUsage({"purlwickhopper", "purlwickhopper"}));
}

// The README is where a player of the runner looks: it names every option and every step kind.
TEST(RunnerUsage, TheReadmeNamesEveryOptionAndStep) {
  std::ifstream in(engine::DefaultAssetsDir().parent_path() / "README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  // A README that cannot be opened leaves the text empty. This reports that once, instead of once
  // for every option.
  ASSERT_FALSE(readme.str().empty());
  const std::string usage = engine::RunnerUsage({"app", "app"});
  std::set<std::string> options;
  for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
    // An option runs from its two dashes to the first character that is neither a lower-case
    // letter nor a dash. "--data-dir" is therefore kept whole, and a value name after a space is
    // left out.
    options.insert(usage.substr(at, usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at) - at));
  }
  // If the scan found nothing, the loop below would pass without checking anything, so two options
  // that must be there are asked for first.
  EXPECT_TRUE(options.count("--clock") && options.count("--help"));
  for (const auto& option : options) {
    // Only the opening backtick is part of the search, so an option written together with its
    // value still matches.
    EXPECT_NE(readme.str().find("`" + option), std::string::npos) << option << " is not in the README";
  }
  // 14 is the length of "Script steps: ". The step names follow it, separated by commas, up to the
  // first full stop.
  const std::string steps = usage.substr(usage.find("Script steps: ") + 14);
  std::istringstream keys(steps.substr(0, steps.find('.')));
  // std::ws drops the space after each comma. The search is for {"key", so the README must show
  // each step as JSON with its own key first.
  for (std::string key; std::getline(keys >> std::ws, key, ',');) {
    EXPECT_NE(readme.str().find("{\"" + key + "\""), std::string::npos) << "step " << key << " is not in the README";
  }
}

TEST(RunnerArgs, OptionsAreParsed) {
  std::string error;
  // --assets may be given more than once, and both folders are kept.
  auto o = engine::ParseRunnerArgs({"--headless", "--seed", "42", "--platform", "desktop", "--scene", "Main",
                                    "--assets", "a", "--assets", "b", "--frames", "10"},
                                   error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->platform, "desktop");
  EXPECT_EQ(o->scene, "Main");
  EXPECT_EQ(o->assets.size(), 2u);
  EXPECT_EQ(o->frames, 10);
  // The option stands last, so there is nothing to take as its value.
  EXPECT_FALSE(engine::ParseRunnerArgs({"--seed"}, error));
  EXPECT_EQ(error, "--seed needs a value");
  EXPECT_TRUE(engine::ParseRunnerArgs({"--help"}, error)->help);
  EXPECT_FALSE(engine::ParseRunnerArgs({"--fly"}, error));
  EXPECT_EQ(error, "unknown option '--fly'");
}

TEST(RunnerArgs, NegativeSeedsHugeTimesAndAnEmptyDataFolderAreRefused) {
  // 18446744073709551616 is 2^64, one more than the seed's type can hold, while 2^64 - 1 is
  // accepted further down. NaN needs a case of its own because every ordering comparison with it
  // is false, so a test for "below 0 or above 1e9" would let it through.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--seed", "-1"}, "--seed expects a whole number from 0"},  // was taken as 2^64 - 1
      {{"--seed", "18446744073709551616"}, "--seed expects a whole number from 0"},
      {{"--data-dir", ""}, "--data-dir expects a folder"},  // fell back to the player's own folder
      {{"--seconds", "1e300"}, "--seconds expects a number from 0 to 1e9"},
      {{"--seconds", "nan"}, "--seconds"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ParseRunnerArgs(c.args, error)) << c.args[1];
    EXPECT_NE(error.find(c.message), std::string::npos) << c.args[1] << " -> " << error;
  }
  std::string error;
  auto o = engine::ParseRunnerArgs({"--seed", "18446744073709551615"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 18446744073709551615u);
  // A seconds step in a script has the same upper limit as the --seconds option.
  EXPECT_NE(engine::CheckScript(Json::parse(R"([{"seconds": 1e300}])")).find("from 0 to 1e9"), std::string::npos);
  // 1e300 is far beyond the largest float, about 3.4e38, so it cannot become a touch position.
  EXPECT_NE(engine::CheckScript(Json::parse(R"([{"touches": [[1e300, 0]]}])")), "");
}

TEST(RunnerExecutable, BadStartScenesDeepScriptsAndASecondCopyAreRefused) {
  pwhtest::TempDir assets("pwh-runner-assets"), data("pwh-runner-data"), work("pwh-runner-work");
  std::filesystem::create_directories(assets.path() / "scenes");
  std::ofstream(assets.path() / "scenes" / "Tiny.json") << R"({"objects": [{"name": "Dot"}]})";
  std::ofstream(assets.path() / "scenes" / "Torn.json") << R"({"objects": [{"name": "Do)";
  const std::string common = "--headless --assets " + assets.path().string() + " --data-dir " + data.path().string();

  // A truncated start scene used to run as an empty scene with exit 0.
  RunResult torn = RunGame(common + " --scene Torn --frames 1", true);
  EXPECT_EQ(torn.exitCode, 1);
  EXPECT_NE(torn.out.find("cannot load the start scene 'Torn'"), std::string::npos) << torn.out;

  // 100,000 lists deep used to crash the parser's copies.
  auto deep = work.path() / "deep.json";
  // Gives 100,002 levels in all: the script's list, the step object and 100,000 nested lists,
  // against a limit of 256. The brackets are balanced, so the depth is the reason for the refusal
  // and not a syntax error.
  std::ofstream(deep) << "[{\"frames\": " << std::string(100000, '[') << std::string(100000, ']') << "}]";
  RunResult refused = RunGame(common + " --scene Tiny --script " + deep.string(), true);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.out.find("nests deeper than 256 levels"), std::string::npos) << refused.out;

  RunResult huge = RunGame(common + " --scene Tiny --seconds 1e300", true);
  EXPECT_EQ(huge.exitCode, 2);

  // A second copy on the same data folder: one line, a non-zero exit, nothing touched.
  std::string error;
  // The test itself plays the first copy. The lock is held until the end of the test, so it is
  // taken only after the runs above, which use the same data folder.
  auto held = engine::DataFolderLock::Acquire(data.path(), error);
  ASSERT_TRUE(held) << error;
  RunResult second = RunGame(common + " --scene Tiny --frames 1", true);
  EXPECT_EQ(second.exitCode, 1);
  // The output holds standard error alone, so a single line break means that the refusal is the
  // only thing printed there.
  EXPECT_EQ(std::count(second.out.begin(), second.out.end(), '\n'), 1) << second.out;
  EXPECT_NE(second.out.find("is in use by another running copy of the game"), std::string::npos) << second.out;
}
