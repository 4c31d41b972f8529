// The data controller: first access, the save files, damaged files, the last-play time, catalogues,
// the back-key window and the push handlers.

#include "game/core/data_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/platform/push.h"
#include "engine/scene/registry.h"
#include "game/core/save_json.h"
#include "support/faulty_writer.h"

using namespace coretest;

namespace {

// Shared by every reader in the scene, so the order of the entries is the order in which the
// engine ran the steps. A test has to clear it before loading its scene.
std::vector<std::string> g_reads;

// Reads the time away in each frame step it has; the first one in a scene creates the controller.
class ElapsedReader : public engine::Behaviour {
 public:
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }

 private:
  // Records one step as "name=seconds", or "name=failed" when the time can't be read. Instance()
  // creates the controller if none exists yet, so the first reader to start also decides when the
  // controller is made.
  void Note(const std::string& step) {
    if (frames_ >= 1) return;  // the first frame is the one that matters
    auto t = DataController::Instance()->TimeAfterLastPlay();
    g_reads.push_back(step + "=" + (t ? std::to_string(*t) : "failed"));
    // Counting only in the late step lets start, update and late of the first frame all through.
    // From the second frame on, nothing more is recorded.
    if (step == "late") ++frames_;
  }
  int frames_ = 0;
};

}  // namespace

// Makes the type known by name, so that the scene JSON can list it as a component. The body is
// empty because no field is set from a scene.
PWH_REGISTER(ElapsedReader) {}

TEST(DataController, FirstAccessWritesBothFilesInsideTheDataFolderAndLaterRunsLoadThem) {
  // Declared outside both runs, so the folder outlives the first harness and the second one finds
  // the files it left.
  pwhtest::TempDir data("pwh-shared");
  {
    pwhtest::Harness h;
    h.config.dataDir = data.path();
    StartEmpty(h);
    auto controller = DataController::Instance();
    EXPECT_EQ(controller->gameObject()->name(), "DataController");
    EXPECT_EQ(DataController::Container().get(), controller->gameObject().get());
    EXPECT_FALSE(h.log.Contains("Create new")) << "getting the controller loads nothing";

    // Asking for the second record alone loads both, which is why two "Create new" lines are
    // expected after this one call.
    GameData2& second = controller->gameData2();
    EXPECT_EQ(h.log.Count("Create new"), 2);
    EXPECT_EQ(h.log.Count("loaded!"), 0);
    // These are the numbers of top-level keys in the two files. A field added to or taken from a
    // saved record changes them, and the same numbers are checked again in the tests below.
    EXPECT_EQ(KeysOf(ReadFile(data.path() / "Purlwickhopper.json")).size(), 369u);
    EXPECT_EQ(KeysOf(ReadFile(data.path() / "Purlwickhopper2.json")).size(), 1006u);
    // The path that comes out when folder and file name are joined without a separator.
    auto beside = data.path().parent_path() / (data.path().filename().string() + "Purlwickhopper.json");
    EXPECT_FALSE(std::filesystem::exists(beside)) << "the files sit inside the folder, not beside it";
    // The same address means the reference stays usable across accesses. The test relies on it
    // when it writes through `second` after the scene load.
    EXPECT_EQ(&second, &controller->gameData2());
    EXPECT_EQ(h.log.Count("Create new"), 2) << "later accesses load nothing";

    // The controller outlives scene loads and stays the one controller.
    h.Load("Empty");
    EXPECT_EQ(DataController::Instance().get(), controller.get());
    controller->gameData().Leaf = 41;
    second.Clear6_1 = 1;
    // Changes to the records live in memory until a save. This one call has to write both files,
    // since the next run checks a value from each.
    controller->SaveGameData();
  }
  pwhtest::Harness next;
  next.config.dataDir = data.path();
  StartEmpty(next);
  auto controller = DataController::Instance();
  EXPECT_EQ(controller->gameData().Leaf, 41);
  EXPECT_EQ(controller->gameData2().Clear6_1, 1);
  EXPECT_EQ(next.log.Count("loaded!"), 2);
  EXPECT_EQ(next.log.Count("Create new"), 0);
  EXPECT_EQ(next.log.Errors(), 0) << next.log.All();
}

TEST(DataController, DamagedSaveFileIsMovedAsideAndTheOtherRecordLoads) {
  struct Case {
    const char* what;
    // Chooses which file receives the bad text. The other gets a valid record with a non-zero
    // marker, Leaf 12 or LeafCount106 7, so that its survival can be told from defaults.
    bool firstDamaged;
    std::string text;
  } cases[] = {
      {"first file cut off", true, R"({"Leaf":12,"GoldLe)"},
      {"first file an array", true, "[1,2,3]"},
      {"first file empty", true, ""},
      {"second file not JSON", false, "\x01\x02garbage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pwhtest::Harness h;
    GameData first;
    first.Leaf = 12;
    GameData2 second;
    second.LeafCount106 = 7;
    WriteFile(FirstSave(h), c.firstDamaged ? c.text : WriteSaveJson(first));
    WriteFile(SecondSave(h), c.firstDamaged ? WriteSaveJson(second) : c.text);
    StartEmpty(h);

    auto controller = DataController::Instance();
    GameData& d = controller->gameData();
    GameData2& d2 = controller->gameData2();
    const char* damagedName = c.firstDamaged ? "Purlwickhopper.json" : "Purlwickhopper2.json";
    auto aside = h.dataDir() / (std::string(damagedName) + ".damaged-20251228-020000");
    ASSERT_TRUE(std::filesystem::exists(aside)) << h.log.All();
    EXPECT_EQ(ReadFile(aside), c.text) << "the player's bytes are kept as they were";
    EXPECT_EQ(h.log.Errors(), 1) << h.log.All();
    EXPECT_EQ(h.log.Count("is damaged"), 1);
    // The damaged file counts as loaded too, so "loaded!" in the log doesn't prove that the values
    // came from the file.
    EXPECT_EQ(h.log.Count("loaded!"), 2);
    if (c.firstDamaged) {
      EXPECT_EQ(d.Leaf, 0);
      // FreeChar starts at 1, so this tells a record built from its defaults from one merely
      // zeroed.
      EXPECT_EQ(d.FreeChar, 1) << "the damaged record starts from its defaults";
      EXPECT_EQ(d2.LeafCount106, 7) << "the other record loads as usual";
    } else {
      EXPECT_EQ(d.Leaf, 12);
      EXPECT_EQ(d2.GetTheLeaf, 1);
      EXPECT_EQ(d2.LeafCount106, 0);
    }
    // The first access wrote a fresh file in the damaged one's place.
    EXPECT_EQ(KeysOf(ReadFile(c.firstDamaged ? FirstSave(h) : SecondSave(h))).size(), c.firstDamaged ? 369u : 1006u);
  }
}

TEST(DataController, DamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  pwhtest::Harness h;
  const std::string damaged = R"({"Leaf":99,)";
  GameData2 second;
  second.Char13 = 1;
  WriteFile(FirstSave(h), damaged);
  WriteFile(SecondSave(h), WriteSaveJson(second));
  // A file aside from an earlier run in the same second is never replaced; then the move itself fails.
  WriteFile(h.dataDir() / "Purlwickhopper.json.damaged-20251228-020000", "older");
  StartEmpty(h);
  // Installed before the first gameData() call, because that call reads the files and tries the
  // move. Renames to a name containing ".damaged-" fail from here on, while ordinary saves still
  // work.
  pwhtest::FaultyWriter::Install(engine::Storage::Of(h.rt()), {.failRenamesTo = ".damaged-"});

  auto controller = DataController::Instance();
  EXPECT_EQ(controller->gameData().Leaf, 0);
  EXPECT_EQ(controller->gameData2().Char13, 1);
  EXPECT_TRUE(h.log.Contains("could not be moved aside")) << h.log.All();
  controller->gameData2().Char14 = 1;
  // Three saves follow, two direct and one from quitting. Each must skip the first file and still
  // write the second, yet only the first skip is logged.
  controller->SaveGameData();
  controller->SaveGameData();
  h.rt().SendApplicationQuit();

  EXPECT_EQ(ReadFile(FirstSave(h)), damaged) << "defaults never replace a file that could not be read";
  EXPECT_EQ(ReadFile(h.dataDir() / "Purlwickhopper.json.damaged-20251228-020000"), "older");
  EXPECT_EQ(IntIn(SecondSave(h), "Char14"), 1) << "the other record still saves";
  EXPECT_EQ(h.log.Count("not saved over"), 1) << "one line for the skipped saves, not one per save";
}

TEST(DataController, DeleteFileThenAnySaveWritesTheFirstFileAgainFromTheHeldRecord) {
  pwhtest::Harness h;
  StartEmpty(h);
  auto controller = DataController::Instance();
  controller->gameData().GoldLeaf = 3;
  controller->deleteFile();
  EXPECT_FALSE(std::filesystem::exists(FirstSave(h)));
  EXPECT_TRUE(std::filesystem::exists(SecondSave(h))) << "only the first file is deleted";
  EXPECT_EQ(controller->gameData().GoldLeaf, 3) << "the held record stays";
  controller->SaveGameData();
  EXPECT_EQ(IntIn(FirstSave(h), "GoldLeaf"), 3);
  // The file is written whole again, not just with the field that changed.
  EXPECT_EQ(KeysOf(ReadFile(FirstSave(h))).size(), 369u);
}

TEST(DataController, TimeAfterLastPlayCountsWholeSecondsTowardZero) {
  // The negative rows fix the rounding. With -0.5 s the result is 0 and with -1.5 s it is -1,
  // where rounding down would give -1 and -2.
  struct Case {
    const char* what;
    std::optional<double> storedSecondsAgo;  // none: no key "Time"
    std::optional<int> expected;
  } cases[] = {
      {"first run, nothing stored", std::nullopt, 0},
      {"59.9 s ago", 59.9, 59},
      {"exactly 60 s ago", 60, 60},
      {"half a second in the future", -0.5, 0},
      {"1.5 s in the future", -1.5, -1},
      {"a day ago", 86400, 86400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pwhtest::Harness h;
    StartEmpty(h);
    if (c.storedSecondsAgo) {
      engine::Preferences::Of(h.rt()).SetString("Time", StoredTime(kSomeUtc - Seconds(*c.storedSecondsAgo)));
    }
    // No frame has run yet, so the periodic write can't have replaced the stored time. The result
    // is optional, and a failed read would not equal 0.
    EXPECT_EQ(DataController::Instance()->TimeAfterLastPlay(), c.expected);
  }
}

TEST(DataController, DamagedStoredTimeFailsUntilThePeriodicWriteReplacesIt) {
  pwhtest::Harness h;
  StartEmpty(h);
  engine::Preferences::Of(h.rt()).SetString("Time", "last tuesday");
  auto controller = DataController::Instance();
  EXPECT_FALSE(controller->TimeAfterLastPlay());
  EXPECT_FALSE(controller->GetLastPlayDate());
  EXPECT_EQ(engine::Preferences::Of(h.rt()).GetString("Time"), "last tuesday") << "a failed read stores nothing";
  // The controller's first periodic write comes in this frame. As the clock stands still, the time
  // away is then exactly 0.
  h.Frames(1);
  EXPECT_EQ(controller->TimeAfterLastPlay(), 0);
}

TEST(DataController, AChangeOfZoneBetweenRunsKeepsTheRealTimeAway) {
  pwhtest::TempDir data("pwh-shared");
  {
    pwhtest::Harness h;
    h.config.dataDir = data.path();
    StartEmpty(h, kSomeUtc, 9 * 3600);
    DataController::Instance();
    h.Frames(1);  // the first periodic write
    EXPECT_EQ(engine::Preferences::Of(h.rt()).GetString("Time"), StoredTime(kSomeUtc, 9 * 3600));
  }
  pwhtest::Harness later;
  later.config.dataDir = data.path();
  // Local time goes from 11:00 on the 28th to 23:00 on the 27th, so comparing local times would
  // give -43200 s. Only taking each zone's offset into account gives the true two hours.
  StartEmpty(later, kSomeUtc + 2 * kHour, -5 * 3600);
  EXPECT_EQ(DataController::Instance()->TimeAfterLastPlay(), 7200);
}

TEST(DataController, ControllerMadeInAFrameLeavesTheStoredTimeForThatFramesOtherSteps) {
  pwhtest::Harness h;
  StartEmpty(h);
  engine::Preferences::Of(h.rt()).SetString("Time", StoredTime(kSomeUtc - Seconds(100)));
  h.WriteScene("Menu", R"({"objects": [
    {"name": "First", "components": [{"type": "ElapsedReader"}]},
    {"name": "Second", "components": [{"type": "ElapsedReader"}]}]})");
  // The list is global and may hold entries from an earlier run in the same process.
  g_reads.clear();
  h.Load("Menu");
  h.Frames(2);
  // Made in the first start step; its first write comes with that frame's delayed calls, after Update.
  EXPECT_EQ(g_reads, (std::vector<std::string>{"start=100", "start=100", "update=100", "update=100", "late=0",
                                               "late=0"}));
}

TEST(DataController, LastPlayTimeIsWrittenAtOnceAndThenEveryThreeSeconds) {
  pwhtest::Harness h;
  auto& clock = StartEmpty(h);
  engine::Runtime& rt = h.rt();
  // With a standing clock every write would store the same text, and the loop below could not see
  // when one happens. Tying the clock to unscaled time makes each write visible as a change.
  clock.FollowElapsed([&rt] { return rt.clock().unscaledTime; });
  auto& prefs = engine::Preferences::Of(rt);
  DataController::Instance();
  EXPECT_FALSE(prefs.HasKey("Time")) << "nothing is written inside Instance()";

  std::vector<std::string> seen;
  std::vector<double> changedAt;
  // Seven seconds at 60 frames a second cover the writes near 0, 3 and 6 s and stop before the one
  // due at 9 s.
  for (int frame = 0; frame < 60 * 7; ++frame) {
    h.Frames(1);
    std::string now = prefs.GetString("Time");
    if (seen.empty() || now != seen.back()) {
      seen.push_back(now);
      changedAt.push_back(rt.clock().unscaledTime);
    }
  }
  ASSERT_EQ(changedAt.size(), 3u);
  // A write happens on a frame, so it may come up to one frame, 1/60 s, off its due time.
  EXPECT_NEAR(changedAt[0], 0, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(changedAt[1] - changedAt[0], 3, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(changedAt[2] - changedAt[1], 3, 1.0 / 60 + 1e-9);
  EXPECT_EQ(seen[0].size(), 20u);
  EXPECT_EQ(seen[0][0], '-');
}

TEST(DataController, CataloguesLoadFromTheirResourcesOrStayEmptyWithOneLine) {
  // Errors are counted per catalogue. The "not JSON" row expects one because its character list is
  // valid though empty, and "wrong shape" expects two because both texts parse but have the wrong
  // structure.
  struct Case {
    const char* what;
    std::optional<std::string> leafItems;  // none: the resource is missing
    std::optional<std::string> characters;
    size_t leafEntries, characterEntries;
    int errors;
  } cases[] = {
      {"both present",
       R"({"LeafItemList": [{"Type": "Char1", "Name": "Fox", "LeafCost": 30, "GoldLeafCost": 1}, {"Type": "Char2"}]})",
       R"({"CharacterSelectList": [{"Type": "Char0", "Name": "Ball"}, {"Type": "Char1", "Name": "Fox"},
                                   {"Type": "Char2", "Name": "Owl"}]})",
       2, 3, 0},
      {"both missing", std::nullopt, std::nullopt, 0, 0, 2},
      {"not JSON", "{\"LeafItemList\": [", R"({"CharacterSelectList": []})", 0, 0, 1},
      {"wrong shape", R"({"LeafItemList": {"Type": "Char1"}})", R"(["Char0"])", 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pwhtest::Harness h;
    if (c.leafItems) h.WriteAsset("Resources/MetaData/LeafItem.json", *c.leafItems);
    if (c.characters) h.WriteAsset("Resources/MetaData/CharacterSelect.json", *c.characters);
    StartEmpty(h);
    auto controller = DataController::Instance();
    h.Frames(1);  // the start step loads both
    EXPECT_EQ(h.log.Errors(), c.errors) << h.log.All();
    const auto& items = controller->GetLeafItemList();
    const auto& characters = controller->GetPurchaseCharacterList();
    // Holds for the failing rows too: a catalogue that failed to load is not tried again when it
    // is asked for.
    EXPECT_EQ(h.log.Errors(), c.errors) << "loaded once, reported once";
    ASSERT_EQ(items.LeafItemList.size(), c.leafEntries);
    ASSERT_EQ(characters.CharacterSelectList.size(), c.characterEntries);
    if (c.leafEntries == 2) {
      EXPECT_EQ(items.LeafItemList[0].Type, "Char1");
      EXPECT_EQ(items.LeafItemList[0].Name, "Fox");
      EXPECT_EQ(items.LeafItemList[0].LeafCost, 30);
      EXPECT_EQ(items.LeafItemList[0].GoldLeafCost, 1);
      EXPECT_EQ(items.LeafItemList[1].Name, "") << "a missing key keeps its default";
      EXPECT_EQ(characters.CharacterSelectList[2].Type, "Char2");
    }
  }
}

TEST(DataController, BackKeyWindowIsOpenFromATenthToThirtyFiveHundredthsOfASecond) {
  pwhtest::Harness h;
  StartEmpty(h);
  auto controller = DataController::Instance();
  h.Frames(1);
  controller->BackTime();
  // Frame n ends n/60 s after the start.
  std::vector<int> openFrames;
  for (int n = 1; n <= 30; ++n) {
    h.Frames(1);
    if (controller->Back) openFrames.push_back(n);
  }
  ASSERT_FALSE(openFrames.empty());
  // Frame 6 ends at 6/60 = 0.1 s and frame 21 at 21/60 = 0.35 s. The flag is therefore seen set on
  // frames 6 to 20, which makes 15.
  EXPECT_EQ(openFrames.front(), 6) << "0.1 s";
  EXPECT_EQ(openFrames.back(), 20) << "closed at 0.35 s (frame 21)";
  EXPECT_EQ(openFrames.size(), 15u);

  // Overlapping runs act on the one flag: the earlier run's close wins over the later one's open.
  controller->BackTime();
  h.Frames(3);
  controller->BackTime();
  // Now ten frames after the first call. The first run opened the window at frame 6 and the
  // second, begun at frame 3, at frame 9; the earliest close is due at frame 21.
  h.Frames(7);
  EXPECT_TRUE(controller->Back);
  h.Frames(14);  // 0.4 s after the first: it closed the window the second run opened
  EXPECT_FALSE(controller->Back);
}

TEST(DataController, PushHandlersLogTheSenderAndOnlyTheStartOfTheToken) {
  pwhtest::Harness h;
  StartEmpty(h);
  DataController::Instance();
  // A delivery before this frame would find no handler of the controller.
  h.Frames(1);  // subscribed in the start step
  const std::string token = "fcm-Zx81QpL0aaaabbbbccccdddd-SECRET";
  engine::Push::Of(h.rt()).DeliverToken(token);
  engine::Push::Of(h.rt()).DeliverMessage({"sender-42", {}, "title", "body"});
  h.Frames(1);
  // Six characters of the token are shown, followed by dots. The test token ends in a marker word,
  // so a log of the full text would be caught by the next check.
  EXPECT_TRUE(h.log.Contains("Received Registration Token: fcm-Zx...")) << h.log.All();
  EXPECT_FALSE(h.log.Contains("SECRET")) << "the whole token never reaches the log";
  EXPECT_EQ(h.log.Count("Received a new message from: sender-42"), 1);
}
