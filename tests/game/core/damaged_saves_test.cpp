// Saves and catalogues that parse but hold what no field takes, or nest absurdly deep: nothing of the
// player's is lost, and each costs one log line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core_fixture.h"
#include "game/core/data_controller.h"
#include "game/core/save_json.h"

using namespace coretest;

// A value the reader had to replace used to be written back at once with no copy of the original.
TEST(DamagedSaves, ALoadThatReplacedValuesKeepsTheOriginalAsideWithOneLine) {
  // Each row spoils one value and leaves GoldLeaf readable, so a single bad field must not cost
  // the others. 4294967296 is 2^32: cut to 32 bits it would be 0, which is also Leaf's default, so
  // only the logged text tells a replaced value from a wrapped one.
  struct Case {
    const char* what;
    std::string text;
    const char* logged;
  } cases[] = {
      {"text for a number", R"({"Leaf":"5","GoldLeaf":3})", "Leaf holds a string"},
      {"past 32 bits", R"({"Leaf":4294967296,"GoldLeaf":3})", "Leaf holds 4294967296, not a 32-bit whole number"},
      {"past the float range", R"({"Timer":1e300,"GoldLeaf":3})", "Timer holds 1e300, past the range of a float"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pwhtest::Harness h;
    WriteFile(FirstSave(h), c.text);
    StartEmpty(h);
    GameData& d = DataController::Instance()->gameData();
    EXPECT_EQ(d.GoldLeaf, 3) << "the readable values load";
    EXPECT_EQ(d.Leaf, 0);
    EXPECT_EQ(d.Timer, 120.0f) << "the default, not 0";
    // The suffix is the fixture's fixed clock, 2025-12-28 02:00:00, so the name can be known
    // beforehand.
    const auto aside = h.dataDir() / "Purlwickhopper.json.damaged-20251228-020000";
    ASSERT_TRUE(std::filesystem::exists(aside)) << h.log.All();
    EXPECT_EQ(ReadFile(aside), c.text) << "the original, byte for byte";
    EXPECT_EQ(IntIn(FirstSave(h), "GoldLeaf"), 3) << "the record was written back";
    EXPECT_EQ(h.log.Count(c.logged), 1) << h.log.All();
    EXPECT_EQ(h.log.Count("the original is kept as"), 1) << h.log.All();
    EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
  }
}

TEST(DamagedSaves, ManyReplacedValuesStillMakeOneLine) {
  pwhtest::Harness h;
  // Five values have the wrong type. The single line ends with "and 2 more", which leaves three
  // for it to spell out.
  WriteFile(FirstSave(h), R"({"Leaf":"a","GoldLeaf":"b","Heart":"c","Max_Heart":"d","Stage1":[1]})");
  StartEmpty(h);
  DataController::Instance()->gameData();
  EXPECT_EQ(h.log.Count("; and 2 more; the original is kept as"), 1) << h.log.All();
}

TEST(DamagedSaves, DeepSaveFileIsMovedAsideAsDamaged) {
  pwhtest::Harness h;
  // The brackets balance, so the text is valid JSON and depth alone is the reason to refuse it.
  const std::string deep = "{\"Leaf\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  WriteFile(FirstSave(h), deep);
  StartEmpty(h);
  EXPECT_EQ(DataController::Instance()->gameData().Leaf, 0);
  EXPECT_TRUE(h.log.Contains("nests deeper than 256 levels")) << h.log.All();
  EXPECT_EQ(ReadFile(h.dataDir() / "Purlwickhopper.json.damaged-20251228-020000"), deep);
}

TEST(DamagedSaves, DeepOrHugeCataloguesStayEmptyOrZeroWithOneLine) {
  pwhtest::Harness h;
  h.WriteAsset("Resources/MetaData/LeafItem.json",
               "{\"LeafItemList\": " + std::string(5000, '[') + std::string(5000, ']') + "}");
  h.WriteAsset("Resources/MetaData/CharacterSelect.json", R"({"CharacterSelectList": []})");
  StartEmpty(h);
  auto controller = DataController::Instance();
  // Both catalogues load in the controller's start step. The getter called afterwards must not add
  // a second report, hence the count of exactly one.
  h.Frames(1);
  EXPECT_TRUE(controller->GetLeafItemList().LeafItemList.empty());
  EXPECT_EQ(h.log.Count("nests deeper than 256 levels"), 1) << h.log.All();

  // 4294967301 is 2^32 + 5, so plain truncation to 32 bits would sell the item for 5. The parser
  // is called directly here, without a controller.
  EXPECT_EQ(ParseLeafItemList(R"({"LeafItemList": [{"Type": "Char1", "LeafCost": 4294967301}]})", "test")
                .LeafItemList.at(0)
                .LeafCost,
            0)
      << "never wrapped round to 5";
}
