// The save records: fields, defaults, key order, numbering rules and the JSON form.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/game_data.h"
#include "game/core/level_numbering.h"
#include "game/core/save_json.h"

namespace {

// Checks what the two save records hold and how they travel as JSON: defaults, key order, exact
// round trips, tolerance of bad input, and the mapping from levels and characters to fields. The
// tests go through the writer, the reader and lookup by name, so a moved, renamed or dropped field
// shows up as a wrong index, count or pointer. KeysOf parses into ordered_json because it keeps
// keys as written, where plain json would sort them.
std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  auto parsed = nlohmann::ordered_json::parse(json);
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

TEST(SaveRecords, DefaultsAreThoseOfANewGame) {
  GameData d;
  GameData2 d2;
  EXPECT_EQ(GameData::Fields().size(), 369u);
  EXPECT_EQ(GameData2::Fields().size(), 1006u);
  EXPECT_EQ(d.GetTheLeaf, 1);
  EXPECT_EQ(d.Heart, 10);
  EXPECT_EQ(d.Max_Heart, 10);
  EXPECT_EQ(d.Timer, 120.0f);
  EXPECT_EQ(d.PurchaseMaxHeart, 15);
  EXPECT_EQ(d.AdsMin, 4);
  EXPECT_EQ(d.AdsSec, 60.0f);
  EXPECT_EQ(d.AdsPlay, 1);
  EXPECT_EQ(d.FreeChar, 1);
  EXPECT_EQ(d.SelectFreeChar, 1);
  EXPECT_EQ(d2.GetTheLeaf, 1);
  // Every other field is 0.
  int nonZero = 0;
  // The floats Timer and AdsSec are skipped, which leaves eight: GetTheLeaf, Heart, Max_Heart,
  // PurchaseMaxHeart, AdsMin, AdsPlay, FreeChar and SelectFreeChar.
  for (const SaveField& f : GameData::Fields()) nonZero += !f.isFloat && *d.Int(f.name) != 0;
  EXPECT_EQ(nonZero, 8);
  nonZero = 0;
  for (const SaveField& f : GameData2::Fields()) nonZero += *d2.Int(f.name) != 0;
  EXPECT_EQ(nonZero, 1);
}

TEST(SaveRecords, KeysAreWrittenInDeclarationOrder) {
  auto keys = KeysOf(WriteSaveJson(GameData{}));
  ASSERT_EQ(keys.size(), 369u);
  // Spot checks where runs of fields begin and end. Clear flags and leaf counts alternate, so
  // LeafCount100 sits at 60 + 2 * 99 = 258; the Eleven run ends at 264 + 104 = 368, the last of
  // 369 keys.
  const std::vector<std::pair<size_t, std::string>> first = {
      {0, "Leaf"},        {6, "Timer"},         {12, "AdsSec"},       {16, "Stage1"},     {21, "FreeChar"},
      {33, "TwelveChar"}, {34, "SelectFreeChar"}, {46, "SelectTwelveChar"}, {47, "Test1Char"}, {59, "Clear1_1"},
      {60, "LeafCount1"}, {258, "LeafCount100"}, {259, "Clear1_Boss"},  {264, "Eleven1"},  {368, "Eleven105"}};
  for (const auto& [at, name] : first) EXPECT_EQ(keys[at], name) << at;

  auto keys2 = KeysOf(WriteSaveJson(GameData2{}));
  ASSERT_EQ(keys2.size(), 1006u);
  // Eleven398 does not exist, so Eleven399 directly follows Eleven397 at 984 and the run ends at
  // 984 + 21 = 1005.
  const std::vector<std::pair<size_t, std::string>> second = {
      {0, "StageLeaf"},  {2, "Test13Char"},    {22, "Char13"},       {42, "Select13Char"}, {62, "Stage6"},
      {77, "Clear6_1"},  {78, "LeafCount106"}, {676, "LeafCount405"}, {677, "Clear6_Boss"}, {692, "Eleven106"},
      {983, "Eleven397"}, {984, "Eleven399"},  {1005, "Eleven420"}};
  for (const auto& [at, name] : second) EXPECT_EQ(keys2[at], name) << at;
}

TEST(SaveRecords, WrittenFormIsCompactAndReadsBackBitForBit) {
  GameData d;
  d.Leaf = 123456;
  d.GoldLeaf = -7;
  d.Timer = 0.1f;
  d.AdsSec = std::nextafter(59.98333f, 0.0f);
  d.LeafCount100 = 3;
  d.Eleven105 = 1;
  std::string text = WriteSaveJson(d);
  EXPECT_EQ(text.substr(0, 40), R"({"Leaf":123456,"GoldLeaf":-7,"StageLeaf")");
  // Floats are printed at float precision; 0.1f widened to double would come out as
  // 0.10000000149011612.
  EXPECT_NE(text.find(R"("Timer":0.1,)"), std::string::npos);
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_NE(WriteSaveJson(GameData{}).find(R"("Timer":120.0,)"), std::string::npos);

  GameData back;
  // Differs from the text, so the match below proves that reading replaces what the record held.
  back.Leaf = 99;
  ASSERT_TRUE(ReadSaveJson(text, back).ok);
  EXPECT_EQ(WriteSaveJson(back), text);
  EXPECT_EQ(std::bit_cast<uint32_t>(back.AdsSec), std::bit_cast<uint32_t>(d.AdsSec));
  EXPECT_EQ(std::bit_cast<uint32_t>(back.Timer), std::bit_cast<uint32_t>(d.Timer));

  GameData2 d2;
  d2.Clear20_20 = 1;
  d2.Eleven420 = 1;
  GameData2 back2;
  ASSERT_TRUE(ReadSaveJson(WriteSaveJson(d2), back2).ok);
  EXPECT_EQ(back2.Clear20_20, 1);
  EXPECT_EQ(back2.Eleven420, 1);
}

// Dumps show the record built directly, and it must read exactly as the file does.
TEST(SaveRecords, TheDumpValueIsTheWrittenFormAsJson) {
  GameData d;
  d.Leaf = -42;
  d.Timer = std::nextafter(59.98333f, 0.0f);
  d.AdsSec = std::numeric_limits<float>::quiet_NaN();  // written as 0, so the dump must say 0 too
  EXPECT_EQ(SaveJsonValue(d).dump(), WriteSaveJson(d));
  EXPECT_EQ(SaveJsonValue(d)["AdsSec"], 0.0);
  GameData2 d2;
  d2.Clear20_20 = 1;
  EXPECT_EQ(SaveJsonValue(d2).dump(), WriteSaveJson(d2));
}

TEST(SaveRecords, ReadingSkipsUnknownKeysAndKeepsDefaultsForMissingOrBadValues) {
  GameData d;
  // Eleven398 and Nested are unknown keys, and the inner Leaf of 9 must not reach the record. 2.0
  // is whole and is taken as 2, while a string, 2^32 and 2.5 leave the default.
  auto r = ReadSaveJson(R"({"Leaf": 5, "Eleven398": 1, "Nested": {"Leaf": 9}, "GoldLeaf": "lots",
                           "StageLeaf": 4294967296, "ClearData": 2.0, "DieData": 2.5, "AdsSec": 7})",
                        d);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(d.Leaf, 5);
  EXPECT_EQ(d.GoldLeaf, 0);
  EXPECT_EQ(d.StageLeaf, 0);
  EXPECT_EQ(d.ClearData, 2);
  EXPECT_EQ(d.DieData, 0);
  EXPECT_EQ(d.AdsSec, 7.0f);
  EXPECT_EQ(d.GetTheLeaf, 1) << "a key the file lacks keeps its default";
  // One each for GoldLeaf, StageLeaf and DieData. StageLeaf needs this count, since 4294967296 cut
  // to 32 bits is also 0 and the value check alone could not tell.
  EXPECT_EQ(r.warnings.size(), 3u);
  EXPECT_EQ(WriteSaveJson(d).find("Eleven398"), std::string::npos) << "unknown keys are dropped on the next write";
}

TEST(SaveRecords, TextThatIsNoRecordFailsWithoutTouchingTheRecord) {
  // The entry with trailing text starts with a good Leaf of 1, so a reader that filled the record
  // while parsing would leave 1 instead of 77.
  for (const char* text : {"", "{", "[1, 2]", "42", "\"Leaf\"", "{\"Leaf\": 1} trailing", "{\"Leaf\": }"}) {
    GameData d;
    d.Leaf = 77;
    auto r = ReadSaveJson(text, d);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_FALSE(r.error.empty()) << text;
    EXPECT_EQ(d.Leaf, 77) << text;
  }
}

// N counts 20 levels per stage: stage 20, level 13 gives 19 * 20 + 13 = 393. k equals N in the
// first record and N + 5 in the second, here 398. The clear field is named by stage and level, the
// other two by k.
TEST(LevelNumbering, LevelsMapToTheirFieldsInTheRightRecord) {
  struct Case {
    int stage, level, N, k;
    const char *clear, *leafCount, *eleven;
    bool second, hasEleven;
  } cases[] = {
      {1, 1, 1, 1, "Clear1_1", "LeafCount1", "Eleven1", false, true},
      {5, 20, 100, 100, "Clear5_20", "LeafCount100", "Eleven100", false, true},
      {6, 1, 101, 106, "Clear6_1", "LeafCount106", "Eleven106", true, true},
      {20, 13, 393, 398, "Clear20_13", "LeafCount398", "Eleven398", true, false},
      {20, 20, 400, 405, "Clear20_20", "LeafCount405", "Eleven405", true, true},
  };
  GameData first;
  GameData2 second;
  for (const auto& c : cases) {
    LevelNumber n{c.stage, c.level};
    EXPECT_EQ(n.N(), c.N);
    EXPECT_EQ(n.k(), c.k);
    EXPECT_EQ(n.ClearName(), c.clear);
    EXPECT_EQ(n.LeafCountName(), c.leafCount);
    EXPECT_EQ(n.ElevenName(), c.eleven);
    auto f = FieldsOf(n, first, second);
    ASSERT_TRUE(f.clear && f.leafCount) << c.clear;
    EXPECT_EQ(f.eleven != nullptr, c.hasEleven) << c.eleven;
    *f.leafCount = c.N;
    // Reads by name what was just written through the pointer, so both must reach the same field
    // of the expected record.
    EXPECT_EQ(c.second ? *second.Int(c.leafCount) : *first.Int(c.leafCount), c.N);
  }
  EXPECT_EQ(&second.Clear6_1, FieldsOf({6, 1}, first, second).clear);
  EXPECT_EQ(FieldsOf({21, 1}, first, second).clear, nullptr);
  EXPECT_EQ(BossClearField(5, first, second), &first.Clear5_Boss);
  EXPECT_EQ(BossClearField(6, first, second), &second.Clear6_Boss);
  EXPECT_EQ(LevelNumber({2, 17}).SceneName(), "StartMap2_17");
  EXPECT_EQ(BossSceneName(3), "StartMap3_Boss");
}

// Characters 0 to 12 keep their flags in the first record and 13 to 32 in the second. Character 0
// has no preview flag, and 33 is the first number past the end.
TEST(LevelNumbering, CharacterFlagsFollowTheirRecords) {
  GameData first;
  GameData2 second;
  auto c0 = CharacterFlagsOf(0, first, second);
  EXPECT_EQ(c0.owned, &first.FreeChar);
  EXPECT_EQ(c0.selected, &first.SelectFreeChar);
  EXPECT_EQ(c0.preview, nullptr);
  auto c11 = CharacterFlagsOf(11, first, second);
  EXPECT_EQ(c11.owned, &first.ElevenChar);
  EXPECT_EQ(c11.selected, &first.SelectElevenChar);
  EXPECT_EQ(c11.preview, &first.Test11Char);
  auto c17 = CharacterFlagsOf(17, first, second);
  EXPECT_EQ(c17.owned, &second.Char17);
  EXPECT_EQ(c17.selected, &second.Select17Char);
  EXPECT_EQ(c17.preview, &second.Test17Char);
  EXPECT_EQ(CharacterFlagsOf(33, first, second).owned, nullptr);
}
