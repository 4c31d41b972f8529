// The world map's progress: each stage's total against its maximum, the complete marks, the banner and
// the StageLeaf reset of its start step, and a stage drawn in full beside a broken one.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/core/core_fixture.h"
#include "game/core/menu_fixture.h"
#include "game/select/select_fixture.h"

using navtest::MenuFixture;
using selecttest::Rec;

namespace {

// StageSituation with a label "Label<s>" and a hidden mark "Mark<s>" per stage; `noMark` is left unset.
std::string WorldMap(int noMark = 0) {
  std::string fields, objects;
  for (int s = 1; s <= 10; ++s) {
    std::string n = std::to_string(s);
    fields += R"(, "Stage)" + n + R"(Situation": "Label)" + n + "\"";
    if (s != noMark) fields += R"(, "Stage)" + n + R"(Clear": "Mark)" + n + "\"";
    objects += R"(, {"name": "Label)" + n + R"(", "components": [{"type": "Text", "text": "-"}]})";
    objects += R"(, {"name": "Mark)" + n + R"(", "active": false})";
  }
  return R"({"objects": [{"name": "Map", "components": [{"type": "StageSituation")" + fields + "}]}" + objects + "]}";
}

// Level counts of a stage at their highest: 3 each, 4 on levels 11 and 19 and 5 on 14 from stage 6 on.
void FillStage(int stage) {
  Rec record = stage <= 5 ? Rec::First : Rec::Second;
  int first = stage <= 5 ? 20 * (stage - 1) + 1 : 20 * (stage - 1) + 6;
  for (int level = 1; level <= 20; ++level) {
    int most = stage <= 5 ? 3 : level == 14 ? 5 : level == 11 || level == 19 ? 4 : 3;
    selecttest::Set(record, "LeafCount" + std::to_string(first + level - 1), most);
  }
}

std::string Label(pwhtest::Harness& h, int stage) {
  auto label = h.Get<engine::Text>("Label" + std::to_string(stage));
  return label ? label->text : "(gone)";
}

bool MarkShown(pwhtest::Harness& h, int stage) {
  return static_cast<bool>(h.Find("Mark" + std::to_string(stage)));
}

}  // namespace

TEST(WorldMap, ANewSaveShowsEveryStageAtZeroHidesTheBannerAndZeroesStageLeafUnsaved) {
  MenuFixture f;
  f.h.WriteScene("World", WorldMap());
  f.h.Load("Start");
  f.h.Frames(1);
  selecttest::Set(Rec::First, "StageLeaf", 3);
  selecttest::Set(Rec::Second, "StageLeaf", 3);
  DataController::Instance()->SaveGameData();
  f.Clear();
  f.h.Load("World");
  f.h.Frames(1);
  const char* expected[] = {"0/65", "0/66", "0/67", "0/68", "0/69", "0/74", "0/75", "0/76", "0/77", "0/78"};
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(Label(f.h, s), expected[s - 1]) << s;
    EXPECT_FALSE(MarkShown(f.h, s)) << s;
  }
  EXPECT_EQ(f.Banner(), std::vector<std::string>{"hide"});
  EXPECT_EQ(selecttest::Get(Rec::First, "StageLeaf"), 0);
  EXPECT_EQ(selecttest::Get(Rec::Second, "StageLeaf"), 0);
  EXPECT_EQ(coretest::IntIn(f.h.dataDir() / "Purlwickhopper.json", "StageLeaf"), 3) << "nothing saved";
  EXPECT_EQ(coretest::IntIn(f.h.dataDir() / "Purlwickhopper2.json", "StageLeaf"), 3);
}

TEST(WorldMap, EachStageShowsItsOwnTotalOrItsCompleteMark) {
  MenuFixture f;
  f.h.WriteScene("World", WorldMap());
  f.h.Load("Start");
  f.h.Frames(1);
  selecttest::Set(Rec::First, "LeafCount1", 3);  // stage 1: 23 leaves
  selecttest::Set(Rec::First, "LeafCount20", 20);
  selecttest::Set(Rec::First, "LeafCount21", 70);  // stage 2: above its maximum
  FillStage(3);                                      // stage 3: every leaf, a stored boss value of 1
  selecttest::Set(Rec::First, "Clear3_Boss", 1);
  FillStage(4);  // stage 4: complete
  selecttest::Set(Rec::First, "Clear4_Boss", 8);
  FillStage(5);  // stage 5: every leaf, boss not beaten
  FillStage(6);  // stage 6: complete on the second record
  selecttest::Set(Rec::Second, "Clear6_Boss", 10);
  selecttest::Set(Rec::Second, "LeafCount205", INT_MAX);  // stage 10: an edited save does not wrap
  selecttest::Set(Rec::Second, "LeafCount204", INT_MAX);
  f.h.Load("World");
  f.h.Frames(1);
  EXPECT_EQ(Label(f.h, 1), "23/65");
  EXPECT_EQ(Label(f.h, 2), "70/66");
  EXPECT_EQ(Label(f.h, 3), "61/67");
  EXPECT_EQ(Label(f.h, 4), "(gone)") << "the label component goes";
  EXPECT_TRUE(f.h.Find("Label4")) << "its object stays";
  EXPECT_EQ(Label(f.h, 5), "60/69");
  EXPECT_EQ(Label(f.h, 6), "(gone)");
  EXPECT_EQ(Label(f.h, 7), "0/75");
  EXPECT_EQ(Label(f.h, 10), "4294967294/78");
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(MarkShown(f.h, s), s == 4 || s == 6) << s;
  EXPECT_EQ(f.h.log.Errors(), 0) << f.h.log.All();
}

TEST(WorldMap, ACompleteStageWithoutItsMarkIsLoggedAndTheOthersAreDrawn) {
  MenuFixture f;
  f.h.WriteScene("World", WorldMap(4));
  f.h.Load("Start");
  f.h.Frames(1);
  FillStage(4);
  selecttest::Set(Rec::First, "Clear4_Boss", 8);
  FillStage(6);
  selecttest::Set(Rec::Second, "Clear6_Boss", 10);
  f.h.Load("World");
  f.h.Frames(1);
  EXPECT_TRUE(f.h.log.Contains("stage 4 is complete but Stage4Clear is not set"));
  EXPECT_EQ(Label(f.h, 4), "(gone)");
  EXPECT_TRUE(MarkShown(f.h, 6));
  EXPECT_EQ(Label(f.h, 5), "0/69");
}
