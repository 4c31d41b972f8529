// The menu buttons' handlers: each one's steps in order, seen through the sound recorder, the banner's
// history, the overlay's counters and the scene that is open one frame later.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/scene/registry.h"
#include "game/core/setting_manager.h"
#include "menu_fixture.h"

using navtest::MenuFixture;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* kMenuScene = R"({"objects": [{"name": "Menu", "components": [{"type": "SettingManager"}]}]})";

// One handler and everything it should leave behind. Sounds and banner are the complete records in
// order, so an extra, missing or swapped step fails the comparison.
struct HandlerCase {
  const char* handler;
  Strings sounds;
  Strings banner;
  const char* counters;  // "shown", "hidden" or "kept" (not touched)
  const char* scene;     // open one frame later
};


}  // namespace

TEST(SettingManager, EachHandlerRunsItsStepsInOrder) {
  // The full way back to the main menu: the back sound, the effects source stopped and played
  // again, then the main music.
  const Strings toMain = {"back", "stop effects", "play effects", "music Sound/MainBGM"};
  const HandlerCase cases[] = {
      {"ExitDeveloper", {"back"}, {"show"}, "hidden", "Setting"},
      {"SystemSetting", {"click"}, {"show"}, "hidden", "Setting"},
      {"ExitSetting", toMain, {"hide"}, "shown", "Main"},
      {"exitSetting", toMain, {"hide"}, "shown", "Main"},
      {"Stage1", {"click"}, {"show"}, "hidden", "Stage1"},
      {"Stage3", {"click"}, {"show"}, "hidden", "Stage3"},
      {"Stage10", {"click"}, {"show"}, "hidden", "Stage10"},
      {"Store", {"click", "stop music", "music Sound/StoreBGM", "click"}, {"show"}, "kept", "Store"},
      {"NoSoundStore", {"click", "click"}, {"show"}, "kept", "Store"},
      {"TestStore", {"click", "click", "stop music", "music Sound/StoreBGM"}, {}, "shown", "Store"},
      {"BackLobby", {"back", "music Sound/MainBGM", "back"}, {"hide"}, "shown", "Main"},
      {"backLoggy", {"back"}, {"hide"}, "shown", "Main"},
      {"Pause", {"click"}, {}, "shown", "Pause"},
  };
  for (const auto& c : cases) {
    // Each handler runs from both starting states. A single run could not tell a handler that sets
    // the counters from one that leaves them as they were; with two, "shown" and "hidden" must
    // come out the same both times and "kept" must follow the start.
    for (bool countersBefore : {true, false}) {
      SCOPED_TRACE(std::string(c.handler) + (countersBefore ? " (counters shown)" : " (counters hidden)"));
      MenuFixture f;
      f.h.WriteScene("Menu", kMenuScene);
      // Start clears the recorders last, so what is compared below comes from the handler and not
      // from loading the scenes.
      f.Start("Menu");
      f.data().Leaf = 7;
      f.data().GoldLeaf = 3;
      f.SetCounters(countersBefore);
      // Looked up by its registered name, where case counts: ExitSetting and exitSetting are two
      // entries and both must exist.
      const auto* method = engine::Registry::Global().Find("SettingManager")->FindMethod(c.handler);
      ASSERT_NE(method, nullptr);
      method->call(*f.h.Get<SettingManager>("Menu"));

      EXPECT_EQ(f.Sounds(), c.sounds);
      EXPECT_EQ(f.Banner(), c.banner);
      // Wrapping the literal in a string compares the text; two plain char pointers would compare
      // addresses.
      std::string expected = c.counters == std::string("kept") ? (countersBefore ? "shown" : "hidden") : c.counters;
      EXPECT_EQ(f.Counters(), expected);
      EXPECT_EQ(f.h.rt().activeSceneName(), "Menu") << "the load waits for the next frame";
      f.h.Frames(1);
      EXPECT_EQ(f.h.rt().activeSceneName(), c.scene);
      EXPECT_EQ(f.h.log.Errors(), 0) << f.h.log.All();
    }
  }
}

TEST(SettingManager, ReturningFromTheSettingsRefreshesTheCounterTexts) {
  MenuFixture f;
  f.h.WriteScene("Menu", kMenuScene);
  f.Start("Menu");
  f.data().Leaf = 41;
  f.data().GoldLeaf = 5;
  // The handler writes the texts itself, so they are checked at once, without a frame in between.
  f.h.Get<SettingManager>("Menu")->ExitSetting();
  EXPECT_EQ(HeartTime::instance->LeafText->text, "41");
  EXPECT_EQ(HeartTime::instance->GoldLeafText->text, "5");
  // The other ways back leave the texts to whoever changed a balance.
  f.data().Leaf = 99;
  f.h.Get<SettingManager>("Menu")->BackLobby();
  // The balance is 99 by now while the text still reads 41, which shows that BackLobby did not
  // refresh it.
  EXPECT_EQ(HeartTime::instance->LeafText->text, "41");
}

TEST(SettingManager, TestStoreClearsThePreviewFlagsInMemoryOnly) {
  MenuFixture f;
  f.h.WriteScene("Menu", kMenuScene);
  f.Start("Menu");
  // The flags are spread over both save records, 1 to 12 in the first and 13 onward in the second,
  // so both ends of each part are tried.
  f.data().Test1Char = 1;
  f.data().Test12Char = 1;
  f.data2().Test13Char = 1;
  f.data2().Test17Char = 1;
  f.data2().Test18Char = 1;  // beyond the roster: not a preview flag of any character
  // Puts the ones on disk first; otherwise the files could not show that TestStore changes memory
  // alone.
  DataController::Instance()->SaveGameData();

  f.h.Get<SettingManager>("Menu")->TestStore();
  EXPECT_EQ(f.data().Test1Char, 0);
  EXPECT_EQ(f.data().Test12Char, 0);
  EXPECT_EQ(f.data2().Test13Char, 0);
  EXPECT_EQ(f.data2().Test17Char, 0);
  EXPECT_EQ(f.data2().Test18Char, 1);

  // Opens and parses the file anew on each call, so the same check can be made before and after
  // the save.
  auto read = [&](const char* file) {
    std::ifstream in(f.h.dataDir() / file);
    return nlohmann::json::parse(in);
  };
  EXPECT_EQ(read("Purlwickhopper.json")["Test1Char"], 1) << "nothing saved yet";
  EXPECT_EQ(read("Purlwickhopper2.json")["Test17Char"], 1);
  f.h.rt().SendApplicationPause(true);  // the next save of any part takes them along
  EXPECT_EQ(read("Purlwickhopper.json")["Test1Char"], 0);
  EXPECT_EQ(read("Purlwickhopper2.json")["Test17Char"], 0);
}

TEST(SettingManager, WithTheMusicOffTheShopAndTheLobbyLeaveTheMusicAlone) {
  // The BackButton component is needed for the third case, where holding the back key takes the
  // place of a handler call.
  const char* scene = R"({"objects": [{"name": "Menu", "components": [{"type": "SettingManager"}, {"type": "BackButton"}]}]})";
  struct Case {
    const char* what;
    std::function<void(MenuFixture&)> act;
  } cases[] = {
      {"Store", [](MenuFixture& f) { f.h.Get<SettingManager>("Menu")->Store(); }},
      {"BackLobby", [](MenuFixture& f) { f.h.Get<SettingManager>("Menu")->BackLobby(); }},
      {"the shop's back key", [](MenuFixture& f) { f.HoldBack(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture f;
    f.h.WriteScene("Menu", scene);
    f.Start("Menu");
    auto music = SoundManager::instance->BGMAudio;
    // 1 means the music is switched off. The source is then stopped and given a known clip, so a
    // handler that starts it or swaps the clip is noticed.
    f.data().BGMSound = 1;
    music->Stop();
    music->SetClip(SoundManager::instance->PlayBGM[0]);
    // Stopping the source and setting its clip may themselves be recorded, so the record is
    // emptied just before the action.
    f.Clear();
    c.act(f);
    // Without this the loop below would pass on an empty record, even if the action had done
    // nothing.
    EXPECT_FALSE(f.audio().events().empty()) << "the action ran";
    for (const auto& e : f.audio().events()) EXPECT_NE(e.source, "SoundManager/BGM") << e.clip;
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->clip(), SoundManager::instance->PlayBGM[0]);
  }
}
