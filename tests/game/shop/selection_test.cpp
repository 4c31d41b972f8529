// The selection screen: its layout and state images, the eighteen select handlers through the panels'
// buttons, the delayed redraw, and the rest of its steps.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/character_select.h"
#include "game/shop/roster.h"
#include "shop_fixture.h"

using shoptest::ShopFixture;
using Strings = std::vector<std::string>;

namespace {

// Works the selection screen through its panels' buttons and CharacterData's handlers, then
// compares flags, sounds, message panels and state images. A click reaches the CharacterSelect on
// the panel, which passes its skin id on to the CharacterData of the scene. The flags change at
// once, but the images follow 0.2 s later, so tests check flags directly and let time run before
// they check a redraw. Flags meant to show in the first layout must be written before Open loads
// the screen.
std::string PanelOf(std::string_view skin) { return "Canvas/Scroll/Characters/" + std::string(skin); }

// The eighteen selected flags in roster order.
std::vector<int> SelectedFlags() {
  // Raw values in roster order, so the index is the character's number and a value such as 2 would
  // show up in a comparison.
  std::vector<int> flags;
  for (const auto& c : roster::All()) flags.push_back(*c.selected.Get());
  return flags;
}

// n must be 0 to 17; it is used as an index without a check.
std::vector<int> OnlySelected(int n) {
  std::vector<int> flags(18, 0);
  flags[size_t(n)] = 1;
  return flags;
}

class SelectionTest : public ::testing::Test {
 protected:
  void Open() {
    f.h.Load("Start");
    f.h.Frames(1);
    // Set before the load, so that the layout test can see the screen bring the scale back to 1.
    engine::Time::SetTimeScale(0);  // as TimeManager::TimeStop leaves it
    f.h.Load("CharSelect");
    f.h.Frames(1);
    f.Clear();
  }
  ShopFixture f;
};

}  // namespace

TEST_F(SelectionTest, LaysOutEighteenPanelsWithTheirState) {
  // Start is loaded here as well as in Open, because the flags have to be in place before the
  // screen is laid out. They are still there after Open loads Start again.
  f.h.Load("Start");
  f.h.Frames(1);
  f.data().fiveChar = 1;
  f.data().SelectFreeChar = 0;
  f.data().SelectfiveChar = 1;
  f.data().SixChar = 1;
  Open();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the selection screen restarts time";
  auto row = f.h.Find("Canvas/Scroll/Characters");
  // Stops here on a wrong count, as the loop indexes the children up to 17.
  ASSERT_EQ(row->children().size(), 18u);
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE(i);
    const roster::Character& c = roster::All()[size_t(i)];
    const auto& panel = row->children()[size_t(i)];
    EXPECT_EQ(panel->name(), c.skin);
    EXPECT_EQ(panel->GetComponent<CharacterSelect>()->SelectType, c.skin);
    auto at = panel->GetComponent<engine::RectTransform>()->anchoredPosition;
    // Panels stand 740 apart: panel 0 is at -6250 and panel 17 at 12580 - 6250 = 6330.
    EXPECT_EQ(at.x, 740.0f * float(i) - 6250.0f);
    EXPECT_EQ(at.y, -415.0f);
    EXPECT_EQ(f.SpriteOf(PanelOf(c.skin) + "/Picture"), c.picture);
    EXPECT_EQ(f.SpriteOf(PanelOf(c.skin) + "/Description"), c.description);
    // Character 5 is selected and so Picked; 0 and 6 are owned but not selected, so Select; the
    // others are not owned, so Lock.
    const char* state = i == 5 ? "Sprite/Picked" : (i == 0 || i == 6) ? "Sprite/Select" : "Sprite/Lock";
    EXPECT_EQ(f.SpriteOf(PanelOf(c.skin) + "/State"), state);
  }
}

TEST_F(SelectionTest, SelectingOwnedUnownedAndSelectedCharacters) {
  Open();
  // Ownership is given after the layout, which is why the image still shows Lock until the redraw.
  f.data2().Char13 = 1;
  f.data2().Select18Char = 1;  // beyond the roster: never touched
  f.Click(PanelOf("13Skin"));
  EXPECT_EQ(SelectedFlags(), OnlySelected(13));
  EXPECT_EQ(f.ShownPanels(), Strings{"SelectCharacter"});
  EXPECT_EQ(f.Sounds(), Strings{"click"});
  EXPECT_EQ(f.data2().Select18Char, 1);
  // The redraw comes 0.2 s later.
  EXPECT_EQ(f.SpriteOf(PanelOf("13Skin") + "/State"), "Sprite/Lock") << "as drawn when the screen opened";
  f.h.Seconds(0.25);
  EXPECT_EQ(f.SpriteOf(PanelOf("13Skin") + "/State"), "Sprite/Picked");
  EXPECT_EQ(f.SpriteOf(PanelOf("FreeSkin") + "/State"), "Sprite/Select");
  f.Click("Canvas/SelectCharacter/OK");
  EXPECT_EQ(f.ShownPanels(), Strings{});

  f.Clear();
  f.Click(PanelOf("TwoSkin"));
  EXPECT_EQ(SelectedFlags(), OnlySelected(13)) << "not owned: refused";
  EXPECT_EQ(f.ShownPanels(), Strings{"Selectfailed"});
  EXPECT_EQ(f.Sounds(), Strings{"click"});
  // Closes the refusal, so that the empty panel list checked below belongs to the next click.
  f.Call<CharacterData>("CharacterData", "OK");

  f.Clear();
  f.Click(PanelOf("13Skin"));
  EXPECT_EQ(SelectedFlags(), OnlySelected(13)) << "already selected";
  EXPECT_EQ(f.ShownPanels(), Strings{});
  EXPECT_EQ(f.Sounds(), Strings{"click"});
  EXPECT_FALSE(f.h.log.Contains("no selection screen"));
}

TEST_F(SelectionTest, EachHandlerWritesAllEighteenFlagsInRosterOrder) {
  Open();
  for (const auto& c : roster::All()) *c.owned.Get() = 1;
  for (const auto& c : roster::All()) {
    SCOPED_TRACE(c.number);
    // A hand-edited save with two characters selected is put right by any successful selection.
    f.data().SelectFreeChar = c.number == 0 ? 0 : 1;
    // A character's own flag must be 0 here, because one already selected takes the path that
    // changes nothing. For character 5 the flags 0, 4 (from the round before) and 17 are 1 before
    // the call, and only 5 afterwards.
    f.data2().Select17Char = c.number == 17 ? 0 : 1;
    ASSERT_TRUE(f.Call<CharacterData>("CharacterData", CharacterData::SelectName(c.number)));
    EXPECT_EQ(SelectedFlags(), OnlySelected(c.number));
  }
  // Nothing here saves: the file still has the first character.
  f.h.Frames(1);
  EXPECT_FALSE(f.h.log.Contains("no selection screen"));
}

TEST_F(SelectionTest, CharacterZeroNeverShowsARefusal) {
  Open();
  // Character 0 is now neither owned nor selected. Another character in that state is refused with
  // the Selectfailed panel; here no panel opens, the flag stays 0 and the redraw leaves the image
  // alone.
  f.data().FreeChar = 0;  // hand-edited
  f.data().SelectFreeChar = 0;
  f.Call<CharacterData>("CharacterData", "Select");
  EXPECT_EQ(f.ShownPanels(), Strings{});
  EXPECT_EQ(f.data().SelectFreeChar, 0);
  f.h.Seconds(0.25);
  EXPECT_EQ(f.SpriteOf(PanelOf("FreeSkin") + "/State"), "Sprite/Picked") << "the state image keeps what it had";
}

TEST_F(SelectionTest, TwoQuickSelectionsRedrawTwiceAndTheLaterOneStands) {
  Open();
  f.data().oneChar = 1;
  f.data().twoChar = 1;
  f.Click(PanelOf("OneSkin"));
  f.h.Seconds(0.1);
  f.Click(PanelOf("TwoSkin"));
  // The clicks come at 0 and 0.1 s, so their redraws are due at 0.2 and 0.3 s. This stops at 0.25
  // s, between the two, so the images checked come from the first redraw.
  f.h.Seconds(0.15);
  EXPECT_EQ(f.SpriteOf(PanelOf("TwoSkin") + "/State"), "Sprite/Picked") << "the first redraw reads the later state";
  EXPECT_EQ(f.SpriteOf(PanelOf("OneSkin") + "/State"), "Sprite/Select");
  EXPECT_EQ(SelectedFlags(), OnlySelected(2));
}

TEST_F(SelectionTest, SwitchingTheScreenOffAndOnLaysOutASecondRow) {
  Open();
  auto controller = f.h.Get<CharacterData>("CharacterData");
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  // Enabling runs the layout again without removing the first eighteen panels, so 18 + 18 = 36.
  EXPECT_EQ(f.h.Find("Canvas/Scroll/Characters")->children().size(), 36u);
}

TEST_F(SelectionTest, BackToTheShopAndAButtonWithoutItsScreen) {
  Open();
  f.Click("Canvas/Store");
  EXPECT_EQ(f.Sounds(), Strings{"click"});
  f.Clear();
  // Both references are taken while the old scene is still there; the change to Store happens in
  // the frame run below.
  auto stray = f.h.Get<CharacterSelect>(PanelOf("OneSkin"));
  auto unknown = f.h.Get<CharacterSelect>(PanelOf("TwoSkin"));
  // Differs from the real id only in case, and the skin lookup is exact.
  unknown->SelectType = "twoskin";
  f.Clear();
  unknown->OnSelectButton();
  EXPECT_EQ(f.Sounds(), Strings{}) << "a text that is no skin id selects nothing";
  f.h.Frames(1);
  EXPECT_EQ(f.h.rt().activeSceneName(), "Store");
  EXPECT_FALSE(CharacterData::Instance);
  f.Clear();
  // Its skin id is valid, so the call gets as far as needing the screen, which is gone: one line
  // is logged and no click is played.
  stray->OnSelectButton();
  EXPECT_EQ(f.Sounds(), Strings{});
  EXPECT_TRUE(f.h.log.Contains("no selection screen in this scene"));
}
