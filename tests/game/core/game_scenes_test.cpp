// The game's own scene data, played as the player would: from the start scene to "Main", into the
// settings and back by button clicks, the reward scene's panels, and the executable from a fresh folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/platform/ads.h"
#include "engine/platform/random.h"
#include "engine/runner/runner.h"
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/heart_time.h"
#include "game/core/sound_manager.h"
#include "support/command.h"
#include "support/harness.h"

namespace {

// Returns an empty string when the script passes its check and plays through, otherwise the text
// of the problem, so callers compare the result with "". The check comes before playing, so a
// script it rejects never moves the scene at all. Whatever a dump step writes lands in the local
// stream and is dropped.
std::string Play(pwhtest::Harness& h, const char* script) {
  std::ostringstream out;
  auto steps = engine::Json::parse(script);
  if (std::string problem = engine::CheckScript(steps); !problem.empty()) return problem;
  return engine::PlayScript(h.rt(), steps, out);
}

// Each test calls this before it first touches h.rt() or h.Load, so the runtime is used with the
// game's folder already configured. The flag is static and outlives a harness: left set by an
// earlier test in the same process, it would carry that test's advertising state into the next.
void UseGameAssets(pwhtest::Harness& h) {
  h.config.assetDirs = {engine::DefaultAssetsDir()};
  AdsManager::isAdsLoaded = false;  // a fresh run of the app
}

}  // namespace

// From index 17 on, each stage takes a block of 21: twenty levels, then its boss. Stage 2 level 3
// is 17 + 21 + 2 = 40, and the boss of stage 10 is 37 + 189 = 226.
TEST(GameScenes, BuildOrderPutsTheStartSceneMenusAndEachStagesLevelsWhereTheRulesExpect) {
  pwhtest::Harness h;
  UseGameAssets(h);
  auto& resources = h.rt().resources();
  EXPECT_EQ(resources.SceneAtBuildIndex(0), "Start");
  // The menus' exact places are left open; only the range 0 to 15, below the first level at 17, is
  // required.
  for (const char* menu : {"Main", "Setting", "Store", "Pause", "Stage1", "Stage10", "CharSelect"}) {
    int index = resources.BuildIndexOf(menu);
    EXPECT_GE(index, 0) << menu;
    EXPECT_LE(index, 15) << menu;
  }
  for (int stage = 1; stage <= 10; ++stage) {
    EXPECT_EQ(resources.BuildIndexOf("StartMap" + std::to_string(stage) + "_Boss"), 37 + 21 * (stage - 1));
    for (int level = 1; level <= 20; ++level) {
      EXPECT_EQ(resources.BuildIndexOf("StartMap" + std::to_string(stage) + "_" + std::to_string(level)),
                17 + 21 * (stage - 1) + (level - 1));
    }
  }
  // 226 is the highest index the stage formula gives, so these scenes must come after it. Stages
  // 11 and 20 are held only to that bound, not to the formula.
  for (const char* later : {"Chartest", "LeafStore", "EngineCheck", "StartMap11_1", "StartMap20_Boss"}) {
    EXPECT_GT(resources.BuildIndexOf(later), 226) << later;
  }
}

TEST(GameScenes, EveryWrittenSceneLoadsWithoutAnErrorLine) {
  for (const char* scene : {"Start", "Main", "Setting", "LeafStore", "EngineCheck"}) {
    SCOPED_TRACE(scene);
    // A harness per scene keeps the error count to that scene's own lines.
    pwhtest::Harness h;
    UseGameAssets(h);
    ASSERT_TRUE(h.Load(scene));
    h.Frames(3);
    EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
  }
}

TEST(GameScenes, FromTheStartSceneToMainIntoTheSettingsAndBack) {
  pwhtest::Harness h;
  UseGameAssets(h);
  ASSERT_TRUE(h.Load(*h.rt().resources().SceneAtBuildIndex(0)));
  // The two waits bracket the change of scene: still "Start" after 1.9 s, already "Main" after 2.1
  // s.
  EXPECT_EQ(Play(h, R"([{"seconds": 1.9}])"), "");
  EXPECT_EQ(h.rt().activeSceneName(), "Start");
  EXPECT_EQ(Play(h, R"([{"seconds": 0.2}])"), "");
  ASSERT_EQ(h.rt().activeSceneName(), "Main");
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_TRUE(SoundManager::instance->BGMAudio->isPlaying()) << "the main music plays from the start";

  // The click only asks for the scene, so frames must pass before the new one is the active scene.
  EXPECT_EQ(Play(h, R"([{"click": "Canvas/Setting"}, {"frames": 2}])"), "");
  ASSERT_EQ(h.rt().activeSceneName(), "Setting");
  // The settings hide the leaf counter and show the banner; going back must undo both, which the
  // checks after the second click confirm.
  EXPECT_FALSE(HeartTime::instance->LeafText->gameObject()->activeSelf());
  ASSERT_TRUE(AdsManager::instance->bannerView);
  EXPECT_TRUE(AdsManager::instance->bannerView->visible());

  EXPECT_EQ(Play(h, R"([{"click": "Canvas/Back"}, {"frames": 2}])"), "");
  EXPECT_EQ(h.rt().activeSceneName(), "Main");
  EXPECT_TRUE(HeartTime::instance->LeafText->gameObject()->activeSelf());
  EXPECT_FALSE(AdsManager::instance->bannerView->visible());
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(GameScenes, SettingsSlidersSwitchTheMusic) {
  pwhtest::Harness h;
  UseGameAssets(h);
  // The start scene comes first because the sound service used below is created there and lives on
  // into the settings.
  ASSERT_TRUE(h.Load("Start"));
  h.Frames(1);
  h.Load("Setting");
  h.Frames(1);
  auto music = h.Get<engine::Slider>("Canvas/BGM");
  ASSERT_TRUE(music);
  // The stored switches are inverted: 1 means off and 0 means on. Dragging to 1 therefore stores 1
  // and stops the music, and dragging back to 0 starts it again without a change of scene.
  music->Drag(1);
  EXPECT_EQ(DataController::Instance()->gameData().BGMSound, 1);
  EXPECT_FALSE(SoundManager::instance->BGMAudio->isPlaying());
  music->Drag(0);
  EXPECT_EQ(DataController::Instance()->gameData().BGMSound, 0);
  EXPECT_TRUE(SoundManager::instance->BGMAudio->isPlaying());
  h.Get<engine::Slider>("Canvas/Effect")->Drag(1);
  EXPECT_EQ(DataController::Instance()->gameData().EffectSound, 1);
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(GameScenes, TheRewardSceneOpensAPanelWhoseButtonPays) {
  pwhtest::Harness h;
  UseGameAssets(h);
  ASSERT_TRUE(h.Load("Start"));
  h.Frames(1);
  h.Load("LeafStore");
  h.Seconds(1);  // the video loads
  EXPECT_EQ(Play(h, R"([{"click": "Canvas/ViewAd"}])"), "");
  ASSERT_TRUE(engine::Ads::Of(h.rt()).UserCloses(true));
  h.Frames(1);
  const char* panels[] = {"Canvas/RewardGoldLeaf", "Canvas/Reward5Leaf", "Canvas/Reward10Leaf"};
  std::string open;
  // The test does not fix which reward is drawn, so it looks for the panel that can be found and
  // clicks that one's button.
  for (const char* p : panels) {
    if (h.Find(p)) open = p;
  }
  ASSERT_FALSE(open.empty()) << "one reward panel is shown";
  // A reference to the live data, so the sum read after the click sees the payment, while the sum
  // before it is kept as a plain number. Both currencies are added because the panel may pay
  // either.
  GameData& data = DataController::Instance()->gameData();
  int before = data.Leaf + data.GoldLeaf;
  EXPECT_EQ(Play(h, ("[{\"click\": \"" + open + "/OK\"}]").c_str()), "");
  EXPECT_GT(data.Leaf + data.GoldLeaf, before);
  EXPECT_FALSE(h.Find(open));
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(GameScenes, TheExecutableGoesToMainAndLeavesBothSavesAndTheTimeInTheDataFolder) {
  // Script and data get separate folders, so the data folder starts empty and holds only what the
  // run itself writes.
  pwhtest::TempDir data("pwh-run");
  pwhtest::TempDir work("pwh-script");
  auto script = work.path() / "start.json";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the executable starts.
  std::ofstream(script) << R"([{"seconds": 3}, {"dump": "scene"}, {"app": "quit"}])";
  auto run = pwhtest::RunCommand(std::string(PWH_RUNNER) + " --headless --data-dir " + data.path().string() +
                                 " --script " + script.string() + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  // Parsing the whole output as one document also requires that nothing but the single dump
  // reaches standard output.
  EXPECT_EQ(nlohmann::json::parse(run.out)["scene"], "Main");

  auto keys = [&](const char* file) {
    std::ifstream in(data.path() / file);
    return nlohmann::ordered_json::parse(in).size();
  };
  EXPECT_EQ(keys("Purlwickhopper.json"), 369u);
  EXPECT_EQ(keys("Purlwickhopper2.json"), 1006u);
  std::ifstream prefs(data.path() / "preferences.json");
  auto time = nlohmann::json::parse(prefs)["Time"].get<std::string>();
  // A stored time has its top bit set and so prints as a negative number: a minus sign and 19
  // digits, with nothing before or after.
  EXPECT_TRUE(std::regex_match(time, std::regex("-[0-9]{19}"))) << time;
}

// The shipped replay of the settings screen's sound switches, checked through its dumps: the click
// sound going in, music and effects switched off, effects on again, and the back sound going out.
TEST(GameScenes, TheSettingsSoundReplaySwitchesMusicAndEffectsAsItsDumpsShow) {
  pwhtest::Harness h;
  UseGameAssets(h);
  std::ifstream in(engine::DefaultAssetsDir().parent_path() / "tools" / "scripts" / "settings-sound.json");
  auto script = engine::Json::parse(in);
  ASSERT_EQ(engine::CheckScript(script), "");
  ASSERT_TRUE(h.Load("Start"));
  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  std::vector<engine::Json> dumps;
  std::istringstream lines(out.str());
  // Each dump is one line of JSON, in the order the script asked for them.
  for (std::string line; std::getline(lines, line);) dumps.push_back(engine::Json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);

  // Gives the first component of that type on the object at that path, or a null value when there
  // is none, which then differs from what the checks expect.
  auto component = [](const engine::Json& dump, const std::string& path, const std::string& type) {
    for (const auto& o : dump["objects"]) {
      for (const auto& c : o["components"]) {
        if (o["path"] == path && c["type"] == type) return c;
      }
    }
    return engine::Json();
  };
  auto shots = [](const engine::Json& dump) {
    std::vector<std::string> clips;
    for (const auto& s : dump["oneShots"]) {
      clips.push_back(s["source"].get<std::string>() + ":" + s["clip"].get<std::string>());
    }
    return clips;
  };
  auto switches = [&](const engine::Json& dump) {
    // Taken as a copy because component returns a temporary; a reference into it would dangle
    // after this line.
    const auto data = component(dump, "DataController", "DataController")["gameData"];
    return std::pair(data["BGMSound"].get<int>(), data["EffectSound"].get<int>());
  };
  using Clips = std::vector<std::string>;

  // The pairs read music first, then effects, with 1 for off: (0, 0) on arrival, (1, 1) after both
  // are switched off, (1, 0) once effects are back.
  EXPECT_EQ(dumps[0]["scene"], "Setting");
  EXPECT_EQ(shots(dumps[0]), Clips{"SoundManager/Effect:Sound/Button"});
  EXPECT_EQ(component(dumps[0], "SoundManager/BGM", "AudioSource")["playing"], true);
  EXPECT_EQ(switches(dumps[0]), std::pair(0, 0));

  EXPECT_EQ(shots(dumps[1]), Clips{}) << "switching effects off makes no sound";
  EXPECT_EQ(component(dumps[1], "SoundManager/BGM", "AudioSource")["playing"], false);
  EXPECT_EQ(component(dumps[1], "Canvas/BGM", "Slider")["value"], 1.0);
  EXPECT_EQ(switches(dumps[1]), std::pair(1, 1));

  EXPECT_EQ(dumps[2]["scene"], "Main");
  EXPECT_EQ(shots(dumps[2]), Clips{"SoundManager/Effect:Sound/BackButton"}) << "effects are on again";
  EXPECT_EQ(component(dumps[2], "SoundManager/BGM", "AudioSource")["playing"], false) << "music stays off";
  EXPECT_EQ(switches(dumps[2]), std::pair(1, 0));
  // Read from disk, so the switches must have been saved during the replay and not just changed in
  // memory.
  std::ifstream saved(h.dataDir() / "Purlwickhopper.json");
  auto first = nlohmann::json::parse(saved);
  EXPECT_EQ(first["BGMSound"], 1);
  EXPECT_EQ(first["EffectSound"], 0);
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}
