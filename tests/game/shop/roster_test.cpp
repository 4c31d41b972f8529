// The roster: every cell of the eighteen rows, the three lookups and the exact-1 flag tests.

#include <gtest/gtest.h>

#include "game/core/data_controller.h"
#include "game/shop/roster.h"
#include "support/harness.h"

namespace {

// Checks the roster table against a second copy written out by hand, then checks the lookups and
// flag tests built on it. The table test compares flags by address inside two local records, so it
// does not depend on the values they hold. The other flag tests change the live records through
// first() and second(), and roster reads those same records when FirstSet or IsOne is called.
// RosterTest loads a scene before any of this, and the harness is new for each test, so a flag set
// in one does not reach the next.
struct Expected {
  const char* skin;
  const char* owned;
  const char* selected;
  const char* preview;  // "" for none
  const char* levelBall;
  const char* previewBall;
  const char* picture;
  const char* description;
};

// Written out as the game's data has it, irregular pictures and descriptions included.
const Expected kRows[roster::kCount] = {
    {"FreeSkin", "FreeChar", "SelectFreeChar", "", "Prefabs/ball1", "", "Character/(1)", "Description/Char0"},
    {"OneSkin", "oneChar", "SelectoneChar", "Test1Char", "Prefabs/ball2", "Prefabs/Test1", "Character/(2)", "Description/Char1"},
    {"TwoSkin", "twoChar", "SelecttwoChar", "Test2Char", "Prefabs/ball3", "Prefabs/Test2", "Character/(3)", "Description/Char2"},
    {"ThreeSkin", "threeChar", "SelectthreeChar", "Test3Char", "Prefabs/ball4", "Prefabs/Test3", "Character/(4)", "Description/Char3"},
    {"FourSkin", "fourChar", "SelectfourChar", "Test4Char", "Prefabs/ball5", "Prefabs/Test4", "Character/(5)", "Description/Char4"},
    {"FiveSkin", "fiveChar", "SelectfiveChar", "Test5Char", "Prefabs/ball6", "Prefabs/Test5", "Character/(6)", "Description/Char5"},
    {"SixSkin", "SixChar", "SelectSixChar", "Test6Char", "Prefabs/ball7", "Prefabs/Test6", "Character/(9)", "Description/Char8"},
    {"SevenSkin", "SevenChar", "SelectSevenChar", "Test7Char", "Prefabs/ball8", "Prefabs/Test7", "Character/(8)", "Description/Char7"},
    {"EightSkin", "EightChar", "SelectEightChar", "Test8Char", "Prefabs/ball9", "Prefabs/Test8", "Character/(7)", "Description/Char6"},
    {"NineSkin", "NineChar", "SelectNineChar", "Test9Char", "Prefabs/ball10", "Prefabs/Test9", "Character/(11)", "Description/Char9"},
    {"TenSkin", "TenChar", "SelectTenChar", "Test10Char", "Prefabs/ball11", "Prefabs/Test10", "Character/(10)", "Description/Char10"},
    {"ElevenSkin", "ElevenChar", "SelectElevenChar", "Test11Char", "Prefabs/ball12", "Prefabs/Test11", "Character/(12)", "Description/Char11"},
    {"TwelveSkin", "TwelveChar", "SelectTwelveChar", "Test12Char", "Prefabs/ball13", "Prefabs/Test12", "Character/(13)", "Description/Char12"},
    {"13Skin", "Char13", "Select13Char", "Test13Char", "Prefabs/ball14", "Prefabs/Test13", "Character/(14)", "Description/Char13"},
    {"14Skin", "Char14", "Select14Char", "Test14Char", "Prefabs/ball15", "Prefabs/Test14", "Character/(15)", "Description/Char14"},
    {"15Skin", "Char15", "Select15Char", "Test15Char", "Prefabs/ball16", "Prefabs/Test15", "Character/(16)", "Description/Char15"},
    {"16Skin", "Char16", "Select16Char", "Test16Char", "Prefabs/ball17", "Prefabs/Test16", "Character/(17)", "Description/Char16"},
    {"17Skin", "Char17", "Select17Char", "Test17Char", "Prefabs/ball18", "Prefabs/Test17", "Character/(18)", "Description/Char17"},
};

// The field of that name in whichever record holds it.
int32_t* Named(const char* name, GameData& first, GameData2& second, bool inSecond) {
  // Finds the field by its name as text, a route independent of the roster's own binding, so a
  // flag bound to the wrong field shows up as a different address.
  return inSecond ? second.Int(name) : first.Int(name);
}

class RosterTest : public ::testing::Test {
 protected:
  RosterTest() {
    h.WriteScene("Empty", R"({"objects": []})");
    h.Load("Empty");
  }
  // A reference to the live record: what a test writes through it is seen by the next roster call,
  // with no save or reload.
  GameData& first() { return DataController::Instance()->gameData(); }
  GameData2& second() { return DataController::Instance()->gameData2(); }
  pwhtest::Harness h;
};

}  // namespace

TEST_F(RosterTest, EveryCellOfEveryRow) {
  GameData record;
  GameData2 record2;
  // Stops the test on a wrong size, because the loop below indexes the table up to 17.
  ASSERT_EQ(roster::All().size(), 18u);
  for (int n = 0; n < roster::kCount; ++n) {
    SCOPED_TRACE(n);
    const roster::Character& c = roster::All()[size_t(n)];
    const Expected& e = kRows[n];
    // Characters 0 to 12 keep their flags in the first record, 13 to 17 in the second.
    const bool second = n > 12;
    EXPECT_EQ(c.number, n);
    EXPECT_EQ(c.skin, e.skin);
    // Compares addresses, not values: most flags hold the same number, so equal values would not
    // show that the right field is bound.
    EXPECT_EQ(c.owned.In(record, record2), Named(e.owned, record, record2, second));
    EXPECT_EQ(c.selected.In(record, record2), Named(e.selected, record, record2, second));
    if (*e.preview) {
      EXPECT_EQ(c.preview.In(record, record2), Named(e.preview, record, record2, second));
    } else {
      // Reached for row 0 only, the one row without a preview flag.
      EXPECT_FALSE(c.preview.exists());
    }
    // Without this, the comparison of owned above would also pass if both sides were null.
    EXPECT_NE(c.owned.In(record, record2), nullptr);
    EXPECT_EQ(c.levelBall, e.levelBall);
    EXPECT_EQ(c.previewBall, e.previewBall);
    EXPECT_EQ(c.picture, e.picture);
    EXPECT_EQ(c.description, e.description);
  }
}

TEST_F(RosterTest, LookupsBySkinAndNumberAreExact) {
  for (const auto& c : roster::All()) {
    // The lookup must return the table's own row, not an equal copy, so the addresses are
    // compared.
    EXPECT_EQ(roster::BySkin(c.skin), &c);
    EXPECT_EQ(roster::ByNumber(c.number), &c);
  }
  // Near misses: wrong case, a space inside or at the end, and numbers in the wrong form. "12Skin"
  // fails because character 12 is spelled "TwelveSkin"; digits start at 13.
  for (const char* text : {"", "oneskin", "ONESKIN", "One Skin", "12Skin", "18Skin", "0Skin", "FreeSkin "}) {
    EXPECT_EQ(roster::BySkin(text), nullptr) << text;
  }
  EXPECT_EQ(roster::ByNumber(-1), nullptr);
  EXPECT_EQ(roster::ByNumber(18), nullptr);
}

TEST_F(RosterTest, ANewSaveOwnsAndPlaysCharacterZeroOnly) {
  for (const auto& c : roster::All()) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(c.owned.IsOne(), c.number == 0);
    EXPECT_EQ(c.selected.IsOne(), c.number == 0);
    EXPECT_FALSE(c.preview.IsOne());
  }
  // FirstSet takes a pointer to the member to scan, so one function serves both selected and
  // preview. It returns null when no row holds a 1, as the next line shows for preview.
  EXPECT_EQ(roster::FirstSet(&roster::Character::selected)->levelBall, "Prefabs/ball1");
  EXPECT_EQ(roster::FirstSet(&roster::Character::preview), nullptr);
}

TEST_F(RosterTest, FirstSetFlagIsTheLowestNumberHoldingExactlyOne) {
  // A new save has character 0 selected, and as the lowest number it would win every search below.
  first().SelectFreeChar = 0;
  EXPECT_EQ(roster::FirstSet(&roster::Character::selected), nullptr) << "no selected character: no ball";
  // Now 4 and 17 hold 1 and 9 holds 2. The search gives 4; once 4 is cleared it passes over 9,
  // since 2 is not 1, and gives 17.
  first().SelectNineChar = 2;  // hand-edited: neither selected nor unselected
  second().Select17Char = 1;
  first().SelectfourChar = 1;
  EXPECT_EQ(roster::FirstSet(&roster::Character::selected)->number, 4);
  first().SelectfourChar = 0;
  EXPECT_EQ(roster::FirstSet(&roster::Character::selected)->number, 17);
  EXPECT_FALSE(roster::ByNumber(9)->selected.IsOne());
  EXPECT_FALSE(roster::ByNumber(9)->selected.IsZero());

  first().Test3Char = 1;
  first().Test9Char = 1;
  EXPECT_EQ(roster::FirstSet(&roster::Character::preview)->previewBall, "Prefabs/Test3");
  first().Test3Char = 0;
  first().Test9Char = 0;
  // With the first record's preview flags back at 0, the search has to go on into the second
  // record.
  second().Test17Char = 1;
  EXPECT_EQ(roster::FirstSet(&roster::Character::preview)->previewBall, "Prefabs/Test17");
}

TEST_F(RosterTest, FlagsOfCharactersEighteenAndOnChangeNothing) {
  second().Select18Char = 1;
  second().Char32 = 1;
  second().Test18Char = 1;
  EXPECT_EQ(roster::FirstSet(&roster::Character::selected)->number, 0);
  // No other preview flag is set, so a null result shows that Test18Char is not read.
  EXPECT_EQ(roster::FirstSet(&roster::Character::preview), nullptr);
}
