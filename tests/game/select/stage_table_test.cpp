// The stage managers walked against the select screens' member tables, as written down for the game:
// each class's fields in order, its handlers, where its gate, level flags, StageLeaf and first-visit
// flag are, and whether its first visit opens a panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/class_table.h"
#include "engine/scene/resources.h"
#include "game/core/ads_manager.h"
#include "game/select/stage_start_manager.h"
#include "game/select/select_fixture.h"

using selecttest::Rec;

namespace {

// What one manager class must look like and how it must behave. The two record fields `levels` and
// `gateRecord` are separate because of stage 6, whose gate is in the first record while its level
// flags are in the second.
struct ManagerRow {
  int stage;
  const char* name;
  Rec levels;  // Clear<s>_<l> and the StageLeaf a start resets
  Rec gateRecord;
  const char* gateField;  // null: stage 1, no gate
  int gateValue;
  const char* visitFlag;  // null: no first-visit rule
  Rec visitRecord;
  bool panel;
  std::vector<std::string> panelFields;  // declaration order
  bool panelBefore;                      // declared before Map1 .. Map20
  // Listed in any order, since the names are sorted before they are compared.
  std::vector<std::string> panelHandlers;
};

const Rec F = Rec::First;
const Rec S = Rec::Second;
// These lists and the record shorthands must stay above kRows: globals in one source file are
// initialised from top to bottom, and the table copies these vectors.
const std::vector<std::string> kOnlyPanel = {"InformPanel"};
const std::vector<std::string> kUpDown = {"InformUp", "InformDown"};

// Stages 2 to 13 expect the previous boss's flag to equal the stage number plus 3, so 5 for stage
// 2 and 16 for stage 13; from stage 14 on the value is 1. Stages 11 and 12 have a visit flag but
// no panel.
const std::vector<ManagerRow> kRows = {
    {1, "Stage1StartManager", F, F, nullptr, 0, "Stage1", F, true, {"InformPanel", "InformDown", "InformUp1"}, false,
     {"InformUp", "Informdown"}},
    {2, "Stage2StartManager", F, F, "Clear1_Boss", 5, nullptr, F, false, {}, false, {}},
    {3, "Stage3StartManager", F, F, "Clear2_Boss", 6, "Stage3", F, true, {"InformPanel", "Inform1", "InformDown"}, true,
     {"InformUp", "Informdown"}},
    {4, "Stage4StartManager", F, F, "Clear3_Boss", 7, nullptr, F, false, {}, false, {}},
    {5, "Stage5StartManager", F, F, "Clear4_Boss", 8, nullptr, F, false, {}, false, {}},
    {6, "Stage6StartManager", S, F, "Clear5_Boss", 9, "Stage6", S, true,
     {"InformPanel", "InformDown", "Informnext", "InformUp1", "InformUp2"}, true, {"InformUp", "InformNext", "Informdown"}},
    {7, "Stage7StartManager", S, S, "Clear6_Boss", 10, nullptr, S, false, {}, false, {}},
    {8, "Stage8StartManager", S, S, "Clear7_Boss", 11, "Stage8", S, true, kOnlyPanel, true, kUpDown},
    {9, "Stage9StartManager", S, S, "Clear8_Boss", 12, nullptr, S, false, {}, false, {}},
    {10, "Stage10StartManager", S, S, "Clear9_Boss", 13, "Stage10", S, true, kOnlyPanel, true, kUpDown},
    {11, "Stage11StartManager", S, S, "Clear10_Boss", 14, "Stage11", S, false, {}, false, {}},
    {12, "Stage12StartManager", S, S, "Clear11_Boss", 15, "Stage12", S, false, {}, false, {}},
    {13, "Stage13StartManager", S, S, "Clear12_Boss", 16, "Stage13", S, true, kOnlyPanel, false, kUpDown},
    {14, "Stage14StartManager", S, S, "Clear13_Boss", 1, "Stage14", S, true, kOnlyPanel, false, kUpDown},
    {15, "Stage15StartManager", S, S, "Clear14_Boss", 1, "Stage15", S, true, kOnlyPanel, false, kUpDown},
    {16, "Stage16StartManager", S, S, "Clear15_Boss", 1, "Stage16", S, true, kOnlyPanel, false, kUpDown},
    {17, "Stage17StartManager", S, S, "Clear16_Boss", 1, "Stage17", S, true, kOnlyPanel, false, kUpDown},
    {18, "Stage18StartManager", S, S, "Clear17_Boss", 1, "Stage18", S, true, kOnlyPanel, false, kUpDown},
    {19, "Stage19StartManager", S, S, "Clear18_Boss", 1, "Stage19", S, true, kOnlyPanel, false, kUpDown},
    {20, "Stage20StartManager", S, S, "Clear19_Boss", 1, "Stage20", S, true, kOnlyPanel, false, kUpDown},
};

// Puts the panel's fields as a block before or after the twenty buttons. Stage 3 starts with
// InformPanel, Inform1, InformDown and then Map1, while stage 1 ends with its three panel fields.
// The order is part of what is compared.
std::vector<std::string> ExpectedFields(const ManagerRow& row) {
  std::vector<std::string> fields = selecttest::MapNames();
  fields.insert(row.panelBefore ? fields.begin() : fields.end(), row.panelFields.begin(), row.panelFields.end());
  return fields;
}

// Twenty levels and the boss make 21 handlers, plus those of the panel: stage 2 has 21 and stage 6
// has 24.
std::vector<std::string> ExpectedMethods(const ManagerRow& row) {
  std::vector<std::string> methods = row.panelHandlers;
  for (int l = 1; l <= 20; ++l) methods.push_back("StartMap" + std::to_string(row.stage) + "_" + std::to_string(l));
  methods.push_back("StartMap" + std::to_string(row.stage) + "_Boss");
  std::sort(methods.begin(), methods.end());
  return methods;
}

}  // namespace

TEST(StageTable, EachManagerMatchesItsRowOfTheMemberTables) {
  // Catches a stage added on one side alone, which the loop over kRows could not notice.
  ASSERT_EQ(kRows.size(), StageScreens().size());
  for (const ManagerRow& row : kRows) {
    SCOPED_TRACE(row.name);
    const engine::ClassInfo* info = engine::Registry::Global().Find(row.name);
    ASSERT_TRUE(info);
    std::vector<std::string> fields, methods;
    for (const auto& f : info->fields) fields.push_back(f.name);
    for (const auto& m : info->methods) methods.push_back(m.name);
    // The fields above are left in registered order because their order is checked; for the
    // methods the set of names is what counts.
    std::sort(methods.begin(), methods.end());
    EXPECT_EQ(fields, ExpectedFields(row));
    EXPECT_EQ(methods, ExpectedMethods(row));

    // A stage whose gate holds, level 3 cleared, never visited; the StageLeaf of both records at 7.
    pwhtest::Harness h;
    h.config.assetDirs = {engine::DefaultAssetsDir(), h.assetsDir()};
    AdsManager::isAdsLoaded = false;
    std::vector<std::pair<std::string, std::string>> panelFields;
    for (const auto& f : row.panelFields) panelFields.emplace_back(f, f);
    // The panel's objects start hidden. A row without panel fields gets no InformPanel object, so
    // the later lookup must come back empty.
    h.WriteScene("Select", selecttest::SceneWith(row.name, panelFields, selecttest::MapNames(), row.panelFields));
    const std::string level4 = "StartMap" + std::to_string(row.stage) + "_4";
    h.WriteScene(level4, R"({"objects": []})");
    // Called for its effect, not its result: no scene is loaded yet, and the records are filled in
    // next, ahead of the single Load.
    h.rt();
    if (row.gateField) selecttest::Set(row.gateRecord, row.gateField, row.gateValue);
    selecttest::Set(row.levels, "Clear" + std::to_string(row.stage) + "_3", 1);
    selecttest::Set(F, "StageLeaf", 7);
    selecttest::Set(S, "StageLeaf", 7);
    ASSERT_TRUE(h.Load("Select"));
    h.Frames(1);

    // Stage 1 has no gate, so its Map1 keeps the locked look. For the others a mark here shows
    // that the gate was read from the right record, field and value.
    EXPECT_EQ(selecttest::Look(h, "Map1"), row.gateField ? "Sprite/MapButton" : "Sprite/MapLocked");
    EXPECT_EQ(selecttest::Look(h, "Map4"), "Sprite/MapButton") << "level 3's flag in its record";
    // Level 2 was not cleared, so level 3's button stays locked even though level 3's own flag is
    // set.
    EXPECT_EQ(selecttest::Look(h, "Map3"), "Sprite/MapLocked");
    if (row.visitFlag) {
      EXPECT_EQ(selecttest::Get(row.visitRecord, row.visitFlag), 1);
    }
    // Rows that have a visit flag but no panel must still leave this false.
    EXPECT_EQ(static_cast<bool>(h.Find("InformPanel")), row.panel) << "the panel opened";

    // Level 3's clear permits this start. The counters are checked before another frame runs, so
    // the reset has to happen in the call itself and not in the scene change.
    h.Get<StageStartManager>("Manager")->StartLevel(4);
    EXPECT_EQ(selecttest::Get(row.levels, "StageLeaf"), 0);
    // Both counters began at 7, so resetting the wrong record, or both, fails one of these two
    // checks.
    EXPECT_EQ(selecttest::Get(row.levels == F ? S : F, "StageLeaf"), 7) << "the other record's counter stays";
    h.Frames(1);
    EXPECT_EQ(h.rt().activeSceneName(), level4);
    EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
  }
}
