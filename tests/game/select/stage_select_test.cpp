// The stage select screens: which buttons the unlock rule marks and lets start, the steps of a start
// in order, the first visit, and the screen drawn in full around a broken part of its scene.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/registry.h"
#include "game/core/core_fixture.h"
#include "game/core/menu_fixture.h"
#include "game/select/stage_start_manager.h"
#include "game/select/select_fixture.h"

using navtest::MenuFixture;
using selecttest::Rec;
using Strings = std::vector<std::string>;

namespace {

using Save = std::vector<std::tuple<Rec, std::string, int>>;

// Pairs of field name and object name, which happen to be the same. The objects start hidden, so
// finding one visible later means that the manager showed it.
const std::vector<std::pair<std::string, std::string>> kStage1Panel = {
    {"InformPanel", "InformPanel"}, {"InformDown", "InformDown"}, {"InformUp1", "InformUp1"}};
const Strings kStage1PanelObjects = {"InformPanel", "InformDown", "InformUp1"};

// A select screen of `stage` (with stage 1's or 6's panel objects where it has them) after one frame.
struct Screen {
  // The order matters: the scenes are written first, "Start" runs, the save values go in, the
  // recordings are cleared, and then "Select" loads. The manager therefore sees the save on its
  // first frame, and the sounds and banner calls recorded afterwards belong to the select screen,
  // not to "Start".
  explicit Screen(int number, const Save& save = {}, bool services = true) : stage(number) {
    std::vector<std::pair<std::string, std::string>> fields;
    Strings hidden;
    if (stage == 1) {
      fields = kStage1Panel;
      hidden = kStage1PanelObjects;
    }
    if (stage == 6) {
      hidden = {"InformPanel", "InformDown", "Informnext", "InformUp1", "InformUp2"};
      // Field and object names are equal here too, so the pairs are built from the hidden list.
      // Note the lower-case n in the field "Informnext".
      for (const auto& name : hidden) fields.emplace_back(name, name);
    }
    f.h.WriteScene("Select", selecttest::SceneWith(Class(), fields, selecttest::MapNames(), hidden));
    // Empty scenes stand ready for the twenty levels and the boss, so a start that passes the
    // unlock rule has somewhere to go and shows as a change of the active scene.
    for (int l = 1; l <= 20; ++l) f.h.WriteScene(Scene(l), R"({"objects": []})");
    f.h.WriteScene(Scene(0), R"({"objects": []})");
    if (services) {
      f.h.Load("Start");
      f.h.Frames(1);
    }
    for (const auto& [record, name, value] : save) selecttest::Set(record, name, value);
    f.Clear();
    f.h.Load("Select");
    f.h.Frames(1);
  }
  std::string Class() const { return "Stage" + std::to_string(stage) + "StartManager"; }
  // The result serves both as the scene's name and as the name of the handler that opens it, which
  // Press relies on. For stage 6, level 2 gives "StartMap6_2" and 0 gives "StartMap6_Boss".
  std::string Scene(int level) const {  // 0: the boss level
    return "StartMap" + std::to_string(stage) + "_" + (level ? std::to_string(level) : std::string("Boss"));
  }
  // Calls the handler bound by name, as a button does.
  void Press(int level) {
    // Goes through the registry instead of calling StartLevel, so the name binding that a scene's
    // button depends on is tested as well.
    const auto* info = engine::Registry::Global().Find(Class());
    info->FindMethod(Scene(level))->call(*f.h.Get<StageStartManager>("Manager"));
  }
  // The same route as Press for handlers not named after a level, such as "Informdown".
  void Call(const std::string& handler) {
    engine::Registry::Global().Find(Class())->FindMethod(handler)->call(*f.h.Get<StageStartManager>("Manager"));
  }
  // Collects the numbers of the buttons that carry the open look. The fixture gives the images the
  // locked look at first, so a number in the set means that the manager changed that image.
  std::set<int> Marked() {
    std::set<int> marked;
    for (int k = 1; k <= 20; ++k) {
      if (selecttest::Look(f.h, "Map" + std::to_string(k)) == "Sprite/MapButton") marked.insert(k);
    }
    return marked;
  }
  // The level music's clip is drawn at random: any of the list reads "music PlayBGM".
  Strings Sounds() {
    Strings sounds = f.Sounds();
    for (auto& s : sounds) {
      // A match at position 0 makes this a prefix test, so whichever level clip was drawn compares
      // equal. Boss music has another prefix and keeps its full name.
      if (s.rfind("music Sound/PlayBGM", 0) == 0) s = "music PlayBGM";
    }
    return sounds;
  }

  int stage;
  MenuFixture f;
};

// One save and what it must open. The locked handlers are pressed first, since they leave the
// screen in place; the one that starts comes last because it leaves the screen.
struct UnlockCase {
  const char* what;
  int stage;
  Save save;
  std::set<int> marked;
  std::vector<int> locked;  // handlers that stay on the screen (0: the boss)
  int starts;               // the handler that then leaves it (0: the boss, -1: none)
};

}  // namespace

TEST(StageSelect, TheUnlockRuleMarksAndStartsByEachRecordsFlags) {
  const Rec F = Rec::First, S = Rec::Second;
  // Clearing level n marks Map n+1, so clears of 1 and 3 mark 2 and 4 and leave 3 shut. Flags are
  // compared for equality, not size: stage 2 opens on a boss flag of 5 but not on 4 or 6, and a
  // clear flag of 2 opens nothing. The previous boss's flag governs level 1 alone, so in stage 6
  // level 6 starts on level 5's clear while level 1 is still shut. The boss follows level 20 and
  // has no Map button to mark.
  const UnlockCase cases[] = {
      {"stage 1, a fresh save: level 1 starts, unmarked", 1, {}, {}, {2, 0}, 1},
      {"stage 1 with a gap in the clears", 1, {{F, "Clear1_1", 1}, {F, "Clear1_3", 1}}, {2, 4}, {3}, 4},
      {"stage 1 with Clear1_1 = 2 (not a save the game writes)", 1, {{F, "Clear1_1", 2}}, {}, {1, 2}, -1},
      {"stage 2 opened by Clear1_Boss = 5", 2, {{F, "Clear1_Boss", 5}}, {1}, {2}, 1},
      {"stage 2 with Clear1_Boss = 4", 2, {{F, "Clear1_Boss", 4}}, {}, {1}, -1},
      {"stage 2 with Clear1_Boss = 6", 2, {{F, "Clear1_Boss", 6}}, {}, {1}, -1},
      {"stage 6 opened from the first record", 6, {{F, "Clear5_Boss", 9}, {S, "Clear6_1", 1}}, {1, 2}, {3}, 2},
      {"stage 6, a gap: level 5 cleared alone", 6, {{S, "Clear6_5", 1}}, {6}, {1, 5}, 6},
      {"stage 7 opened by Clear6_Boss = 10", 7, {{S, "Clear6_Boss", 10}}, {1}, {2}, 1},
      {"stage 14 compares with 1", 14, {{S, "Clear13_Boss", 1}}, {1}, {}, 1},
      {"stage 14 stays shut on s + 3", 14, {{S, "Clear13_Boss", 17}}, {}, {1}, -1},
      {"the boss level opens on Clear6_20 = 1, Map1 .. Map20 untouched", 6, {{S, "Clear6_20", 1}}, {}, {}, 0},
      {"stage 12 stays shut: no boss writes Clear11_Boss", 12, {}, {}, {1, 0}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen(c.stage, c.save);
    EXPECT_EQ(screen.Marked(), c.marked);
    for (int level : c.locked) {
      screen.Press(level);
      // A scene change happens on the next frame. Without this frame the check below would pass
      // even if the locked level had started.
      screen.f.h.Frames(1);
      EXPECT_EQ(screen.f.h.rt().activeSceneName(), "Select") << "level " << level << " is locked";
    }
    // 0 is a valid value that stands for the boss, so "none" has to be negative.
    if (c.starts >= 0) {
      screen.Press(c.starts);
      screen.f.h.Frames(1);
      EXPECT_EQ(screen.f.h.rt().activeSceneName(), screen.Scene(c.starts));
    }
    EXPECT_EQ(screen.f.h.log.Errors(), 0) << screen.f.h.log.All();
  }
}

TEST(StageSelect, AStartRunsItsStepsInOrderAndSavesNothing) {
  struct StartCase {
    const char* what;
    int stage, level;  // level 0: the boss
    Save save;
    Strings sounds;
    bool starts;
  };
  const Rec F = Rec::First, S = Rec::Second;
  // The order of sounds for a level that starts: both channels are stopped, the level's music
  // begins, and the click comes last so that stopping the effects does not cut it.
  const Strings level = {"stop effects", "stop music", "music PlayBGM", "click"};
  // The rows differ in which sounds drop out. A locked level gets no further than stopping the
  // effects, stage 1's first level skips that step, and BGMSound = 1 removes both music entries
  // while the start still goes through.
  const StartCase cases[] = {
      {"a level of stage 6", 6, 2, {{S, "Clear6_1", 1}}, level, true},
      {"the boss of stage 6", 6, 0, {{S, "Clear6_20", 1}}, {"stop effects", "stop music", "music Sound/BossBGM1", "click"},
       true},
      {"a locked level only stops the effects", 6, 3, {{S, "Clear6_1", 1}}, {"stop effects"}, false},
      {"a locked boss only stops the effects", 6, 0, {}, {"stop effects"}, false},
      {"stage 1's first level leaves the effects playing", 1, 1, {}, {"stop music", "music PlayBGM", "click"}, true},
      {"a level of stage 2", 2, 1, {{F, "Clear1_Boss", 5}}, level, true},
      {"with the music off the steps still run", 2, 1, {{F, "Clear1_Boss", 5}, {F, "BGMSound", 1}},
       {"stop effects", "click"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Save save = c.save;
    save.emplace_back(F, "Stage1", 1);  // no first-visit panel in the way
    save.emplace_back(S, "Stage6", 1);
    // Both records get a non-zero counter, so a reset is visible and a reset in the wrong record
    // would be caught.
    save.emplace_back(F, "StageLeaf", 4);
    save.emplace_back(S, "StageLeaf", 4);
    Screen screen(c.stage, save);
    // Puts the seeded values on disk before the files are read. A save during the start would then
    // write StageLeaf 0 over the 4 and change the text compared at the end.
    DataController::Instance()->SaveGameData();
    std::string savedFirst = coretest::ReadFile(screen.f.h.dataDir() / "Purlwickhopper.json");
    std::string savedSecond = coretest::ReadFile(screen.f.h.dataDir() / "Purlwickhopper2.json");
    auto effects = SoundManager::instance->myAudio;
    // The effect is played before the recordings are cleared, so it is still sounding at the press
    // but does not appear in the list of sounds.
    effects->SetClip(SoundManager::instance->jumpSound);
    effects->Play();  // an effect still sounding, which a start cuts
    screen.f.Clear();

    screen.Press(c.level);
    EXPECT_EQ(screen.Sounds(), c.sounds);
    // Derived from the expected list instead of a field of its own: the effect must have gone
    // quiet exactly when "stop effects" comes first.
    bool stopsEffects = !c.sounds.empty() && c.sounds.front() == "stop effects";
    EXPECT_EQ(effects->isPlaying(), !stopsEffects);
    // Stages 1 to 5 keep their counter in the first record, later stages in the second.
    Rec own = c.stage <= 5 ? F : S;
    EXPECT_EQ(selecttest::Get(own, "StageLeaf"), c.starts ? 0 : 4);
    EXPECT_EQ(selecttest::Get(own == F ? S : F, "StageLeaf"), 4) << "only the stage's record";
    EXPECT_EQ(screen.f.Counters(), c.starts ? "hidden" : "shown");
    EXPECT_TRUE(screen.f.Banner().empty());
    EXPECT_EQ(screen.f.h.rt().activeSceneName(), "Select") << "the load waits for the next frame";
    // This frame carries out the pending load. The files are compared after it, so a save made
    // during the scene change would be noticed as well.
    screen.f.h.Frames(1);
    EXPECT_EQ(screen.f.h.rt().activeSceneName(), c.starts ? screen.Scene(c.level) : "Select");
    EXPECT_EQ(coretest::ReadFile(screen.f.h.dataDir() / "Purlwickhopper.json"), savedFirst) << "nothing saved";
    EXPECT_EQ(coretest::ReadFile(screen.f.h.dataDir() / "Purlwickhopper2.json"), savedSecond);
  }
}

TEST(StageSelect, TheFirstVisitIsCountedOnceAndSavedAndClosingWritesNothing) {
  // An empty save makes this the first visit: opening the panel plays the click and hides the
  // banner.
  Screen first(1);
  auto& h = first.f.h;
  EXPECT_EQ(first.Sounds(), Strings{"click"});
  EXPECT_EQ(first.f.Banner(), Strings{"hide"});
  // Find does not return a hidden object, so these tests use it to tell shown from hidden.
  for (const char* shown : {"InformPanel", "InformUp1", "InformDown"}) EXPECT_TRUE(h.Find(shown)) << shown;
  EXPECT_EQ(coretest::IntIn(h.dataDir() / "Purlwickhopper.json", "Stage1"), 1) << "saved while the panel is open";
  // Kept as whole text, so that a write on closing that altered any field would show up.
  std::string saved = coretest::ReadFile(h.dataDir() / "Purlwickhopper.json");

  first.f.Clear();
  first.Call("Informdown");
  EXPECT_EQ(first.Sounds(), Strings{"back"});
  EXPECT_EQ(first.f.Banner(), Strings{"show"});
  for (const char* hidden : {"InformPanel", "InformUp1", "InformDown"}) EXPECT_FALSE(h.Find(hidden)) << hidden;
  EXPECT_EQ(coretest::ReadFile(h.dataDir() / "Purlwickhopper.json"), saved) << "closing writes nothing";

  first.f.Clear();
  // Loads the screen again in the same run. The flag is now 1, so neither the click nor the panel
  // comes back.
  h.Load("Select");
  h.Frames(1);
  EXPECT_TRUE(first.Sounds().empty()) << "no second first visit";
  EXPECT_FALSE(h.Find("InformPanel"));
  EXPECT_EQ(selecttest::Get(Rec::First, "Stage1"), 1);
}

TEST(StageSelect, AFailedGateCountsNoVisitAndAVisitedFlagOpensNoPanel) {
  // `flagAfter` is the value in memory and `saved` says whether it reached the file. An empty
  // `banner` means that the panel must stay shut.
  struct VisitCase {
    const char* what;
    int stage;
    Save save;
    const char* flag;
    int flagAfter;
    bool saved;
    Strings banner;
  };
  const Rec S = Rec::Second;
  // A shut stage counts no visit, so its flag stays 0. Any non-zero flag counts as visited: the
  // seeded 2 is left as it is and nothing is saved. Stage 11 shows that counting and saving do not
  // depend on having a panel.
  const VisitCase cases[] = {
      {"stage 6 before stage 5's boss", 6, {}, "Stage6", 0, false, {}},
      {"stage 6 opened by the first record", 6, {{Rec::First, "Clear5_Boss", 9}}, "Stage6", 1, true, {"hide"}},
      {"a flag of 2 counts as visited", 6, {{Rec::First, "Clear5_Boss", 9}, {S, "Stage6", 2}}, "Stage6", 2, false, {}},
      {"stage 11 counts without a panel", 11, {{S, "Clear10_Boss", 14}}, "Stage11", 1, true, {}},
      {"stage 12 before stage 11's boss", 12, {}, "Stage12", 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen(c.stage, c.save);
    auto& h = screen.f.h;
    EXPECT_EQ(selecttest::Get(S, c.flag), c.flagAfter);
    // Without a save the file yields 0 even where memory holds 2, because the fixture's Set
    // changes memory and not the disk.
    EXPECT_EQ(coretest::IntIn(h.dataDir() / "Purlwickhopper2.json", c.flag), c.saved ? c.flagAfter : 0);
    EXPECT_EQ(screen.f.Banner(), c.banner);
    EXPECT_EQ(static_cast<bool>(h.Find("InformPanel")), !c.banner.empty());
  }
}

TEST(StageSelect, StageSixsPanelTurnsToItsSecondPageThenCloses) {
  Screen six(6, {{Rec::First, "Clear5_Boss", 9}});
  auto& h = six.f.h;
  for (const char* shown : {"InformPanel", "InformUp1", "Informnext"}) EXPECT_TRUE(h.Find(shown)) << shown;
  // The first page offers the next button in place of the closing one; the page turn swaps the two
  // along with the text.
  EXPECT_FALSE(h.Find("InformDown"));
  six.f.Clear();
  // The handler is spelled "InformNext" while the field and its object are "Informnext". Both are
  // looked up by exact name.
  six.Call("InformNext");
  EXPECT_EQ(six.Sounds(), Strings{"click"});
  EXPECT_TRUE(six.f.Banner().empty()) << "a page turn leaves the banner";
  for (const char* shown : {"InformPanel", "InformUp2", "InformDown"}) EXPECT_TRUE(h.Find(shown)) << shown;
  for (const char* hidden : {"InformUp1", "Informnext"}) EXPECT_FALSE(h.Find(hidden)) << hidden;
  six.Call("Informdown");
  EXPECT_EQ(six.f.Banner(), Strings{"show"});
  for (const char* hidden : {"InformPanel", "InformUp2", "InformDown"}) EXPECT_FALSE(h.Find(hidden)) << hidden;
}

TEST(StageSelect, ABrokenPartOfTheSceneIsLoggedAndTheRestIsDrawn) {
  // Map7 missing, Map4 without an image, the panel's InformUp1 unset; levels 3 to 8 cleared.
  MenuFixture f;
  // Two different faults are built here. Map7 has no object at all, while Map4 is taken out of the
  // images and passed as a bare object, so it exists without an Image. They lead to different
  // messages.
  Strings images = selecttest::MapNames(7);
  images.erase(std::find(images.begin(), images.end(), "Map4"));
  f.h.WriteScene("Select", selecttest::SceneWith("Stage1StartManager",
                                                 {{"InformPanel", "InformPanel"}, {"InformDown", "InformDown"}}, images,
                                                 {"InformPanel", "InformDown"}, {"Map4"}));
  f.h.Load("Start");
  f.h.Frames(1);
  // Clears of 3 to 8 ask for marks on Map4 to Map9. With 4 and 7 broken, 5, 6, 8 and 9 remain, and
  // the last two show that the drawing goes on past the missing button.
  for (int l = 3; l <= 8; ++l) selecttest::Set(Rec::First, "Clear1_" + std::to_string(l), 1);
  f.h.Load("Select");
  f.h.Frames(1);
  EXPECT_TRUE(f.h.log.Contains("no level button Map7"));
  EXPECT_TRUE(f.h.log.Contains("Map4 has no Image"));
  EXPECT_TRUE(f.h.log.Contains("InformUp1 is not set"));
  for (const char* marked : {"Map5", "Map6", "Map8", "Map9"}) {
    EXPECT_EQ(selecttest::Look(f.h, marked), "Sprite/MapButton") << marked;
  }
  EXPECT_TRUE(f.h.Find("InformPanel")) << "the panel's other steps ran";
  EXPECT_TRUE(f.h.Find("InformDown"));
  // The visit is counted although one of the panel's fields was unset.
  EXPECT_EQ(selecttest::Get(Rec::First, "Stage1"), 1);
}

TEST(StageSelect, InALevelSceneTheManagerOnlyServesTheClearPanelsButtons) {
  MenuFixture f;
  // The manager gets no fields, and the scene has no Map buttons and no panel objects.
  f.h.WriteScene("Level", selecttest::SceneWith("Stage1StartManager", {}, {}));
  f.h.WriteScene("StartMap1_2", R"({"objects": []})");
  f.h.Load("Start");
  f.h.Frames(1);
  selecttest::Set(Rec::First, "Clear1_1", 1);
  f.Clear();
  // The recorder and the log are cleared separately. The log must then stay wholly empty, so the
  // absent buttons may not be reported here as they are on a select screen.
  f.h.log.Clear();
  f.h.Load("Level");
  f.h.Frames(1);
  EXPECT_TRUE(f.h.log.lines.empty()) << f.h.log.All();
  EXPECT_EQ(selecttest::Get(Rec::First, "Stage1"), 0) << "no first visit inside a level";
  EXPECT_TRUE(f.Banner().empty());
  // Level 1's clear, set above, satisfies the unlock rule for level 2 even though no button was
  // drawn.
  f.h.Get<StageStartManager>("Manager")->StartLevel(2);
  f.h.Frames(1);
  EXPECT_EQ(f.h.rt().activeSceneName(), "StartMap1_2");
}
