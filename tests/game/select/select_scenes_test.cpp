// The game's own select scenes and world map: each loads clean with every part its behaviours need,
// the road from "Main" through the first level and back to its select screen, a save that opens stage
// 6, and the first level's clear panel buttons.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runner/runner.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/core/ads_manager.h"
#include "game/select/get_leaf.h"
#include "game/select/select_fixture.h"
#include "game/select/stage_situation.h"
#include "game/select/stage_start_manager.h"

using engine::Json;

namespace {

// Counts log entries at Warning or above, so errors are included: the comparison adds 1 or 0 per
// entry. A test that expects 0 here therefore fails on an error as well as on a warning.
int Warnings(const pwhtest::LogCapture& log) {
  int n = 0;
  for (const auto& [level, line] : log.lines) n += level >= engine::LogLevel::Warning;
  return n;
}

// Assigning the list replaces whatever directories the harness had configured. The tests call this
// before their first Load or rt(), so that the runtime starts out with these directories.
// isAdsLoaded is static and outlives a harness, so it is reset here to keep one test's value out
// of the next.
void UseGameAssets(pwhtest::Harness& h) {
  h.config.assetDirs = {engine::DefaultAssetsDir(), h.assetsDir()};
  AdsManager::isAdsLoaded = false;
}

// Checks the script before running it, and a script that fails the check returns its problem
// without playing a step. Otherwise the result is PlayScript's own, where "" is what the tests
// take as success. Output lines are parsed and appended to `dumps` even when that result reports a
// problem.
std::string Play(pwhtest::Harness& h, const Json& steps, std::vector<Json>* dumps = nullptr) {
  if (std::string problem = engine::CheckScript(steps); !problem.empty()) return problem;
  std::ostringstream out;
  std::string result = engine::PlayScript(h.rt(), steps, out);
  std::istringstream lines(out.str());
  // The null test comes first in the condition, so a caller that passes no vector skips reading
  // and parsing altogether. Each output line has to be one whole JSON document.
  for (std::string line; dumps && std::getline(lines, line);) dumps->push_back(Json::parse(line));
  return result;
}

// Finds an object by its exact full path, such as "Canvas/Map1/GetLeaf1". The returned pointer
// points into `dump`, so it must not outlive it; a path that is not there gives nullptr.
const Json* Object(const Json& dump, const std::string& path) {
  for (const auto& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

// Gives three separate answers besides a sprite path: "(missing)" for no such object, "(no image)"
// for an object without an Image, and "" for an Image whose sprite is not a string. A failed
// comparison then prints which of them occurred. The first Image among the components decides.
std::string LookIn(const Json& dump, const std::string& path) {
  const Json* object = Object(dump, path);
  if (!object) return "(missing)";
  for (const auto& c : (*object)["components"]) {
    if (c["type"] == "Image") return c["sprite"].is_string() ? c["sprite"].get<std::string>() : "";
  }
  return "(no image)";
}

}  // namespace

TEST(SelectScenes, EveryStageScreenLoadsCleanWithEveryPartItsBehavioursUse) {
  for (const StageScreen& row : StageScreens()) {
    const std::string scene = "Stage" + std::to_string(row.stage);
    SCOPED_TRACE(scene);
    // A fresh harness for each stage keeps the logs apart, so a warning is counted against the
    // scene that caused it.
    pwhtest::Harness h;
    UseGameAssets(h);
    ASSERT_TRUE(h.Load(scene));
    h.Frames(1);
    EXPECT_EQ(Warnings(h.log), 0) << h.log.All();
    auto manager = h.Get<StageStartManager>("StageManager");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->row().stage, row.stage);
    // The pointer is tested before GetComponent, so an unset button fails the expectation instead
    // of being dereferenced.
    for (const auto& button : manager->Map) EXPECT_TRUE(button && button->GetComponent<engine::Image>());
    // The row's panel is null for a stage without one. The enumerators in its field list double as
    // indexes into `inform`, hence the cast.
    if (row.panel) {
      for (InformObject object : row.panel->fields) {
        EXPECT_TRUE(manager->inform[static_cast<size_t>(object)]) << InformObjectName(object);
      }
    }
    auto badges = h.Get<GetLeaf>("LeafBadges");
    ASSERT_TRUE(badges);
    EXPECT_EQ(badges->row().stage, row.stage);
    // The number of slots comes from the row the badges component itself uses, so slots past that
    // count are not examined.
    for (int slot = 0; slot < BadgeCount(badges->row()); ++slot) {
      EXPECT_TRUE(badges->badges[slot] && badges->badges[slot]->GetComponent<engine::Image>()) << slot;
    }
    EXPECT_TRUE(badges->BossClear && badges->BossClear->GetComponent<engine::Image>());
    EXPECT_GE(h.rt().resources().BuildIndexOf(scene), 0);
  }
  pwhtest::Harness h;
  UseGameAssets(h);
  auto& resources = h.rt().resources();
  EXPECT_EQ(resources.BuildIndexOf("Stage11"), resources.BuildIndexOf("StartMap20_Boss") + 1) << "at the end";
}

TEST(SelectScenes, TheWorldMapOnMainShowsTheTenLabelsWithTheirMarksHidden) {
  pwhtest::Harness h;
  UseGameAssets(h);
  ASSERT_TRUE(h.Load("Start"));
  h.Frames(1);
  // Written after "Start" has run and before "Main" loads, so the map finds the count when it
  // draws its labels. The 2 shows up below as the first label's "2/65", while the tenth, with
  // nothing recorded, reads "0/78".
  selecttest::Set(selecttest::Rec::First, "LeafCount3", 2);
  ASSERT_TRUE(h.Load("Main"));
  h.Frames(1);
  auto map = h.rt().FindObjectOfType<StageSituation>();
  ASSERT_TRUE(map);
  for (int s = 1; s <= 10; ++s) {
    ASSERT_TRUE(map->Situation[s - 1]) << s;
    // Asserted rather than expected, because the next line dereferences the mark.
    ASSERT_TRUE(map->Clear[s - 1].IsAlive()) << s;
    EXPECT_FALSE(map->Clear[s - 1]->activeSelf()) << s;
  }
  EXPECT_EQ(map->Situation[0]->text, "2/65");
  EXPECT_EQ(map->Situation[9]->text, "0/78");
  EXPECT_EQ(Warnings(h.log), 0) << h.log.All();
}

TEST(SelectScenes, FromMainIntoStageOneThroughItsFirstLevelAndBackToItsSelectScreen) {
  pwhtest::Harness h;
  h.config.assetDirs = {engine::DefaultAssetsDir()};
  AdsManager::isAdsLoaded = false;
  // The script is found relative to the assets directory: one level up, then tools/scripts.
  std::ifstream in(engine::DefaultAssetsDir().parent_path() / "tools" / "scripts" / "stage-select-first-level.json");
  Json script = Json::parse(in);
  ASSERT_TRUE(h.Load("Start"));
  std::vector<Json> dumps;
  // Both this and the size check are assertions because the lines after them index `dumps` by
  // fixed position. A step added to the script that dumps would shift those positions.
  ASSERT_EQ(Play(h, script, &dumps), "");
  ASSERT_EQ(dumps.size(), 8u);

  EXPECT_EQ(dumps[0]["scene"], "Stage1");
  EXPECT_TRUE((*Object(dumps[0], "Canvas/InformPanel"))["active"].get<bool>()) << "the first-visit panel";
  EXPECT_TRUE((*Object(dumps[0], "Canvas/InformPanel/InformUp1"))["active"].get<bool>());
  // The record is read from the first component of the DataController object, so the order of its
  // components matters here.
  const Json& controller = (*Object(dumps[1], "DataController"))["components"][0];
  EXPECT_EQ(controller["gameData"]["Stage1"], 1);
  EXPECT_FALSE((*Object(dumps[2], "Canvas/InformPanel"))["active"].get<bool>()) << "closed";

  EXPECT_EQ(dumps[3]["scene"], "StartMap1_1");
  EXPECT_TRUE((*Object(dumps[4], "Canvas/ClearPanel3"))["active"].get<bool>()) << "won with two leaves";

  EXPECT_EQ(dumps[5]["scene"], "Stage1");
  // Winning with two leaves fills the first two badges of level 1 and leaves the third empty,
  // which agrees with LeafCount1 = 2 in the saved file below.
  EXPECT_EQ(LookIn(dumps[5], "Canvas/Map1/GetLeaf1"), "Sprite/Leaf");
  EXPECT_EQ(LookIn(dumps[5], "Canvas/Map1/GetLeaf2"), "Sprite/Leaf");
  EXPECT_EQ(LookIn(dumps[5], "Canvas/Map1/GetLeaf3"), "Sprite/LeafEmpty");
  EXPECT_EQ(LookIn(dumps[6], "Canvas/Map2"), "Sprite/MapButton") << "level 2 is open";
  EXPECT_EQ(LookIn(dumps[6], "Canvas/Map2/GetLeaf4"), "Sprite/LeafEmpty");
  // Level 2 has been opened but not cleared, so level 3 keeps the locked look.
  EXPECT_EQ(LookIn(dumps[7], "Canvas/Map3"), "Sprite/MapLocked");
  EXPECT_FALSE((*Object(dumps[7], "Canvas/InformPanel"))["active"].get<bool>()) << "no second first visit";

  // Reads the file on disk rather than the record in memory, which shows that the visit, the clear
  // and the leaves were really saved during the run.
  std::ifstream saved(h.dataDir() / "Purlwickhopper.json");
  Json first = Json::parse(saved);
  EXPECT_EQ(first["Stage1"], 1);
  EXPECT_EQ(first["Clear1_1"], 1);
  EXPECT_EQ(first["LeafCount1"], 2);
}

TEST(SelectScenes, ASaveThatBeatStageFivesBossShowsStageSixOpenWithItsBadges) {
  pwhtest::Harness h;
  UseGameAssets(h);
  Json second = {{"Stage6", 1}};
  // Leaves per level, at index level - 1. They are stored as LeafCount106 for level 1 up to
  // LeafCount110 for level 5.
  const int counts[] = {3, 2, 1, 3, 2};
  for (int l = 1; l <= 5; ++l) {
    second["Clear6_" + std::to_string(l)] = 1;
    second["LeafCount" + std::to_string(105 + l)] = counts[l - 1];
  }
  // Both files are written before the first Load, so the game reads them as an existing save. The
  // flag that opens stage 6 lies in the first record, while the stage's own flags and leaf counts
  // lie in the second.
  std::ofstream(h.dataDir() / "Purlwickhopper.json") << Json{{"Clear5_Boss", 9}}.dump();
  std::ofstream(h.dataDir() / "Purlwickhopper2.json") << second.dump();
  ASSERT_TRUE(h.Load("Start"));
  std::vector<Json> dumps;
  ASSERT_EQ(Play(h, Json::parse(R"([{"seconds": 2.5}, {"click": "Canvas/Stage6"}, {"frames": 2}, {"dump": "scene"}])"),
                 &dumps),
            "");
  ASSERT_EQ(dumps.size(), 1u);
  const Json& stage6 = dumps[0];
  EXPECT_EQ(stage6["scene"], "Stage6");
  for (int k = 1; k <= 20; ++k) {
    // Clears of levels 1 to 5 mark Map2 to Map6, and stage 5's boss flag marks Map1, which gives
    // six open buttons.
    EXPECT_EQ(LookIn(stage6, "Canvas/Map" + std::to_string(k)), k <= 6 ? "Sprite/MapButton" : "Sprite/MapLocked") << k;
  }
  // The names are listed because they do not follow from a slot number: level 2's third badge is
  // "GetLeaf6_1", not "GetLeaf6".
  const std::vector<std::vector<std::string>> rows = {{"GetLeaf1", "GetLeaf2", "GetLeaf3"},
                                                      {"GetLeaf4", "GetLeaf5", "GetLeaf6_1"},
                                                      {"GetLeaf7", "GetLeaf8", "GetLeaf9"},
                                                      {"GetLeaf10", "GetLeaf11", "GetLeaf12"},
                                                      {"GetLeaf13", "GetLeaf14", "GetLeaf15"}};
  for (int l = 1; l <= 5; ++l) {
    for (int i = 0; i < 3; ++i) {
      std::string path = "Canvas/Map" + std::to_string(l) + "/" + rows[l - 1][i];
      // Badges fill from the left. Level 3 has a count of 1, so GetLeaf7 is a leaf while GetLeaf8
      // and GetLeaf9 are empty.
      EXPECT_EQ(LookIn(stage6, path), i < counts[l - 1] ? "Sprite/Leaf" : "Sprite/LeafEmpty") << path;
    }
  }
  EXPECT_EQ(LookIn(stage6, "Canvas/Map6/GetLeaf16"), "Sprite/LeafEmpty");
  EXPECT_FALSE((*Object(stage6, "Canvas/InformPanel"))["active"].get<bool>()) << "stage 6 was visited before";
  EXPECT_EQ(LookIn(stage6, "Canvas/Boss/BossClear"), "Sprite/BossLocked");
}

TEST(SelectScenes, TheFirstLevelsClearPanelLeadsToTheNextLevelTheRetryAndTheSelectScreen) {
  struct PanelCase {
    const char* button;
    const char* scene;  // open after the press
    // Text the press must log; null means that the press must log no warning or error.
    const char* logged;
  };
  // Next passes the unlock rule but finds no scene StartMap1_2, so the level scene stays open and
  // the failed load is logged.
  const PanelCase cases[] = {
      {"Next", "StartMap1_1", "scene 'StartMap1_2' does not exist"},
      {"Retry", "StartMap1_1", nullptr},
      {"StageSelect", "Stage1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    pwhtest::Harness h;
    UseGameAssets(h);
    ASSERT_TRUE(h.Load("Start"));
    h.Frames(1);
    // With the visit already counted, the select screen opens without its first-visit panel. The
    // clear of level 1 is what lets Next get as far as asking for level 2.
    selecttest::Set(selecttest::Rec::First, "Stage1", 1);
    selecttest::Set(selecttest::Rec::First, "Clear1_1", 1);  // as the flag just recorded
    ASSERT_TRUE(h.Load("StartMap1_1"));
    h.Frames(1);
    // The panel is shown by hand, so the buttons can be pressed without playing the level to its
    // end.
    h.Find("Canvas")->FindChild("ClearPanel1")->SetActive(true);
    std::string click = std::string(R"([{"click": "Canvas/ClearPanel1/)") + c.button + R"("}, {"frames": 2}])";
    // Cleared after the setup, so the log checks below judge the press alone.
    h.log.Clear();
    ASSERT_EQ(Play(h, Json::parse(click)), "");
    EXPECT_EQ(h.rt().activeSceneName(), c.scene);
    if (c.logged) {
      EXPECT_TRUE(h.log.Contains(c.logged)) << h.log.All();
    } else {
      EXPECT_EQ(Warnings(h.log), 0) << h.log.All();
    }
  }
}
