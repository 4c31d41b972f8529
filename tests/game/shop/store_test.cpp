// The shop: its layout and redraw, the price table and the numbered handlers it registers, the four
// panel buttons, the notices, the mended double payment and the shop's way out.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility.h"
#include "game/core/level_numbering.h"
#include "game/shop/buy_button.h"
#include "game/shop/char_select.h"
#include "game/shop/roster.h"
#include "shop_fixture.h"

using shoptest::ShopFixture;
using Strings = std::vector<std::string>;

namespace {

// Reads the save file back from disk, so a check on it proves the change was written out and not
// just made in memory. A missing or empty file makes the parse throw, which fails the test.
nlohmann::json Saved(const ShopFixture& f, const char* file) {
  return nlohmann::json::parse(std::ifstream(f.h.dataDir() / file));
}

std::string PanelOf(const std::string& skin) { return "Canvas/Scroll/store/" + skin; }

}  // namespace

TEST(Shop, LaysOutOnePanelPerCatalogueEntryAndClearsThePreviewFlags) {
  ShopFixture f;
  f.h.Load("Start");
  f.h.Frames(1);
  // Sets a preview flag in each of the two save objects before the shop opens. The zeros checked
  // at the end can then only come from the shop's own start.
  f.data().Test5Char = 1;
  f.data2().Test17Char = 1;
  f.data().threeChar = 1;
  f.h.Load("Store");
  f.h.Frames(1);
  auto store = f.h.Find("Canvas/Scroll/store");
  // An assert, because the loop below indexes the children up to 16 and would run past a shorter
  // list.
  ASSERT_EQ(store->children().size(), 17u);
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    const auto& panel = store->children()[size_t(i)];
    // Roster entry 0 is not for sale, so panel 0 belongs to character 1 and panel 16 to character
    // 17.
    const roster::Character& c = roster::All()[size_t(i + 1)];
    EXPECT_EQ(panel->name(), c.skin);
    EXPECT_EQ(panel->GetComponent<BuyButton>()->LeafType, c.skin);
    auto at = panel->GetComponent<engine::RectTransform>()->anchoredPosition;
    // Panels stand 640 apart from x = -4870: the second is at -4230 and the last at 640 * 16 -
    // 4870 = 5370.
    EXPECT_EQ(at.x, 640.0f * float(i) - 4870.0f);
    EXPECT_EQ(at.y, -500.0f);
    EXPECT_EQ(f.SpriteOf(PanelOf(std::string(c.skin)) + "/Picture"), c.picture);
    EXPECT_EQ(f.SpriteOf(PanelOf(std::string(c.skin)) + "/Description"), c.description);
    // Only character 3 was marked as owned above, so the panel at i = 2 is the one drawn as
    // bought.
    EXPECT_EQ(f.SpriteOf(PanelOf(std::string(c.skin)) + "/LeafBuy"), i + 1 == 3 ? "Sprite/BuySuccess" : "Sprite/BuyButton");
  }
  EXPECT_EQ(f.data().Test5Char, 0);
  EXPECT_EQ(f.data2().Test17Char, 0);
  EXPECT_FALSE(StoreData::Instance.IsGone());
}

TEST(Shop, RedrawFollowsTheCatalogueByNameAndSkipsHiddenPanels) {
  ShopFixture f;
  // This catalogue repeats one entry, lists two names the shop has no price for, and leaves out
  // FiveSkin, which the scene below places by hand.
  f.h.WriteAsset("Resources/MetaData/LeafItem.json", R"({"LeafItemList": [
    {"Type": "OneSkin"}, {"Type": "TwoSkin"}, {"Type": "TwoSkin"}, {"Type": "FreeSkin"}, {"Type": "Bogus"}]})");
  // The placed panels cover three cases: one without a catalogue entry, one that is hidden, and
  // one nested a level deeper than the created panels.
  f.h.WriteScene("Bench", R"({"objects": [
    {"name": "StoreData", "components": [{"type": "StoreData", "store": "Canvas/store"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "store", "children": [
        {"template": "Prefabs/CharPanel", "name": "FiveSkin"},
        {"template": "Prefabs/CharPanel", "name": "OneSkin", "active": false},
        {"name": "Inner", "children": [{"template": "Prefabs/CharPanel", "name": "TwoSkin"}]}]}]}]})");
  f.h.Load("Start");
  f.h.Frames(1);
  f.data().twoChar = 1;
  f.h.Load("Bench");
  f.h.Frames(1);
  EXPECT_TRUE(f.h.log.Contains("StoreData: not set in the scene, so left out: SuccessBuy"));
  // Created panels follow the placed ones; both panels named TwoSkin are drawn alike.
  for (const char* path : {"Canvas/store/TwoSkin", "Canvas/store/Inner/TwoSkin"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(f.SpriteOf(std::string(path) + "/Picture"), "Character/(3)");
    EXPECT_EQ(f.SpriteOf(std::string(path) + "/GoldBuy"), "Sprite/BuySuccess");
  }
  // A hidden image inside a shown panel is left alone.
  auto hidden = f.h.Get<engine::Image>("Canvas/store/Inner/TwoSkin/Picture");
  // With the sprite emptied after hiding, any redraw of this image would show up as a sprite that
  // is set again.
  hidden->gameObject()->SetActive(false);
  hidden->sprite = nullptr;
  f.Shop("RefreshStore");
  EXPECT_FALSE(hidden->sprite);
  EXPECT_EQ(f.SpriteOf("Canvas/store/TwoSkin/Picture"), "Character/(3)");
  EXPECT_EQ(f.SpriteOf("Canvas/store/FiveSkin/Picture"), "<none>") << "no catalogue entry of that name";
  EXPECT_EQ(f.SpriteOf("Canvas/store/FiveSkin/LeafBuy"), "Sprite/Button");
  // The hidden placed panel keeps its template look; the created one of the same name is drawn.
  auto store = f.h.Find("Canvas/store");
  // The placed and the created OneSkin share one path, so a lookup by path cannot tell them apart.
  // The loop walks the children instead and sorts them by whether the picture was filled in.
  int drawnOne = 0, keptOne = 0;
  for (const auto& panel : store->children()) {
    if (panel->name() != "OneSkin") continue;
    auto picture = panel->FindChild("Picture")->GetComponent<engine::Image>();
    (picture->sprite ? drawnOne : keptOne)++;
  }
  EXPECT_EQ(drawnOne, 1);
  EXPECT_EQ(keptOne, 1);
  // A panel of a text the shop does not sell: only its buy images are reset.
  for (const char* name : {"FreeSkin", "Bogus"}) {
    auto panel = store->FindChild(name);
    ASSERT_TRUE(panel) << name;
    EXPECT_FALSE(panel->FindChild("Picture")->GetComponent<engine::Image>()->sprite) << name;
    EXPECT_EQ(panel->FindChild("LeafBuy")->GetComponent<engine::Image>()->sprite->path, "Sprite/BuyButton") << name;
  }
}

TEST(Shop, ThePriceTableCellByCell) {
  struct Row {
    // A leafHandler of 0 marks a character sold for gold leaves only. The three leaf numbers drift
    // apart after those gaps: character 15 is asked for with handler 14 but confirmed on panel 13.
    int leafHandler, leafPrice, leafPanel, goldPrice;
  };
  // Character 1 to 17: leaf ask and confirm number, leaf price, leaf confirm panel, gold-leaf price.
  const Row expected[17] = {{1, 40, 1, 10},   {2, 60, 2, 10},     {3, 60, 3, 10},     {4, 110, 4, 20},
                            {5, 110, 5, 20},  {6, 110, 6, 20},    {7, 150, 7, 25},    {8, 150, 8, 25},
                            {9, 180, 9, 25},  {10, 200, 10, 25},  {0, 0, 0, 30},      {0, 0, 0, 30},
                            {12, 110, 11, 20}, {13, 180, 12, 25}, {14, 180, 13, 25},  {0, 0, 0, 40},
                            {16, 150, 15, 25}};
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i + 1);
    const StoreData::Purchase& p = StoreData::kPurchases[size_t(i)];
    EXPECT_EQ(p.character, i + 1);
    EXPECT_EQ(p.leafHandler, expected[i].leafHandler);
    EXPECT_EQ(p.leafPrice, expected[i].leafPrice);
    EXPECT_EQ(p.leafPanel, expected[i].leafPanel);
    EXPECT_EQ(p.goldPrice, expected[i].goldPrice);
    // Compares addresses, so the lookup must return the table's own row and not merely an equal
    // one.
    EXPECT_EQ(StoreData::PurchaseFor(roster::All()[size_t(i + 1)].skin), &p);
  }
  EXPECT_EQ(StoreData::PurchaseFor("FreeSkin"), nullptr);
  const auto* info = engine::Registry::Global().Find("StoreData");
  int handlers = 0;
  // Each comparison adds 0 or 1, so this counts the registered methods other than the three that
  // lay out or redraw the shop.
  for (const auto& m : info->methods) handlers += m.name != "Store" && m.name != "RefreshStore" && m.name != "Refresh";
  EXPECT_EQ(handlers, 74);
  // Gaps in the numbering that must stay gaps. UpgradeChar11 does exist, but it only opens the
  // gold panel and so has no Bye11. Character 17 uses leaf number 16, which leaves no
  // UpgradeChar17.
  for (const char* missing : {"UpgradeChar15", "Bye11", "Bye15", "UpgradeChar17", "GoldUpgradeChar18"}) {
    EXPECT_EQ(info->FindMethod(missing), nullptr) << missing;
  }
}

// Each sale through its registered names: short of the price, then exactly the price and the confirm.
TEST(Shop, EveryAskAndConfirmByItsNumberedName) {
  ShopFixture f;
  f.Start("Store");
  // References to the live label texts, so the checks below see whatever the handlers write into
  // them.
  auto& leafText = HeartTime::instance->LeafText->text;
  auto& goldText = HeartTime::instance->GoldLeafText->text;
  for (const auto& sale : StoreData::kPurchases) {
    SCOPED_TRACE(sale.character);
    // Points at the owned flag itself. Both currencies sell the same character, so the flag is set
    // back to 0 for each pass; otherwise the second confirm would be refused as already bought.
    int32_t* owned = sale.who().owned.Get();
    for (bool gold : {false, true}) {
      if (!gold && sale.leafHandler == 0) continue;
      SCOPED_TRACE(gold ? "gold leaves" : "leaves");
      // Gold-leaf names use the character's number, leaf names the table's own. Character 13 is
      // bought through UpgradeChar12, DefenceBuy11 and Bye12 with leaves, but through
      // GoldUpgradeChar13, GoldDefenceBuy13 and GoldBye13 with gold leaves.
      const std::string n = std::to_string(gold ? sale.character : sale.leafHandler);
      const std::string ask = (gold ? "GoldUpgradeChar" : "UpgradeChar") + n;
      const std::string confirm = (gold ? "GoldBye" : "Bye") + n;
      const std::string panel = gold ? "GoldDefenceBuy" + n : "DefenceBuy" + std::to_string(sale.leafPanel);
      int32_t& balance = gold ? f.data().GoldLeaf : f.data().Leaf;
      const int price = gold ? sale.goldPrice : sale.leafPrice;
      *owned = 0;
      // Tests the price at its edge: for character 1 in leaves, 39 must be refused and 40
      // accepted, which leaves exactly 0.
      balance = price - 1;
      // A placeholder in both counters shows which of them the confirm rewrites.
      leafText = goldText = "-";
      f.Clear();
      ASSERT_TRUE(f.Shop(ask));
      EXPECT_EQ(f.ShownPanels(), Strings{gold ? "GoldLeafless" : "Leafless"});
      // The two shortage notices close by different means, so both are used on each pass,
      // whichever notice is open. The Clear below drops the sounds this makes.
      f.h.Get<engine::Visibility>("Canvas/GoldLeafless/Close")->Hide();
      f.Shop("LeafLess");
      balance = price;
      f.Clear();
      ASSERT_TRUE(f.Shop(ask));
      EXPECT_EQ(f.ShownPanels(), Strings{panel});
      ASSERT_TRUE(f.Shop(confirm));
      EXPECT_EQ(f.ShownPanels(), Strings{"SuccessBuy"});
      EXPECT_EQ(balance, 0);
      EXPECT_EQ(*owned, 1);
      EXPECT_EQ(gold ? goldText : leafText, "0");
      EXPECT_EQ(gold ? leafText : goldText, "-") << "the other counter keeps its text";
      // One click comes from the ask and one from the confirm, followed by the success sound.
      EXPECT_EQ(f.Sounds(), (Strings{"click", "click", "oneshot Sound/BuySuccess"}));
      EXPECT_EQ(Saved(f, "Purlwickhopper.json")[gold ? "GoldLeaf" : "Leaf"], 0);
      // Owned flags of characters 13 to 17 are kept in the second save file, while both balances
      // stay in the first.
      EXPECT_EQ(Saved(f, sale.character > 12 ? "Purlwickhopper2.json" : "Purlwickhopper.json")
                    [OwnedFlagName(sale.character)], 1);
      // Closes the success notice, since the next pass compares the full list of shown panels.
      f.Shop("OK");
    }
  }
}

TEST(Shop, ThePanelButtonsLeadToTheirCharactersHandlers) {
  ShopFixture f;
  f.Start("Store");
  // More than any price in the table, so no shortage notice can take the place of the panel
  // expected here. The balances last the whole loop because only confirms charge, and none is
  // given.
  f.data().Leaf = 1000;
  f.data().GoldLeaf = 1000;
  for (const auto& sale : StoreData::kPurchases) {
    SCOPED_TRACE(sale.character);
    const std::string panel = PanelOf(std::string(sale.who().skin));
    f.Click(panel + "/LeafBuy");
    // Characters 11, 12 and 16 have no leaf price, so their leaf button leads to the gold panel
    // instead of a confirm panel.
    EXPECT_EQ(f.ShownPanels(),
              Strings{sale.leafHandler ? "DefenceBuy" + std::to_string(sale.leafPanel) : std::string("GoldPanel")});
    // One of these two closes whichever panel the leaf button opened; the other finds nothing to
    // close.
    f.Shop("NoBuy");
    f.Shop("GoldPanelOK");
    f.Click(panel + "/GoldBuy");
    EXPECT_EQ(f.ShownPanels(), Strings{"GoldDefenceBuy" + std::to_string(sale.character)});
    f.Shop("NoBuy1");
    f.Click(panel + "/Owned");
    EXPECT_EQ(f.ShownPanels(), Strings{}) << "not owned: no notice";
    // Owned: both buy buttons are silent and the owned button shows its notice.
    *sale.who().owned.Get() = 1;
    f.Clear();
    f.Click(panel + "/LeafBuy");
    f.Click(panel + "/GoldBuy");
    EXPECT_EQ(f.ShownPanels(), Strings{});
    EXPECT_EQ(f.Sounds(), Strings{});
    f.Click(panel + "/Owned");
    EXPECT_EQ(f.ShownPanels(), Strings{"AlreadyBuy"});
    EXPECT_EQ(f.Sounds(), Strings{}) << "the notice comes without a sound";
    f.Shop("Alreadybuyfalse");
  }
  // A flag that is neither 0 nor 1 makes all three do nothing.
  f.data().oneChar = 2;
  f.Click(PanelOf("OneSkin") + "/LeafBuy");
  f.Click(PanelOf("OneSkin") + "/GoldBuy");
  f.Click(PanelOf("OneSkin") + "/Owned");
  EXPECT_EQ(f.ShownPanels(), Strings{});
}

TEST(Shop, AConfirmPaysOnceForACharacterAndNeverBelowZero) {
  ShopFixture f;
  f.Start("Store");
  // Both confirm panels of character 1 open at once, then both accepted.
  f.data().Leaf = 100;
  // Character 1 costs 40 leaves or 10 gold leaves, so both asks pass. One payment leaves 60 and
  // 10, while a second would bring the gold leaves down to 0.
  f.data().GoldLeaf = 10;
  f.Shop("UpgradeChar1");
  f.Shop("GoldUpgradeChar1");
  f.Shop("Bye1");
  f.Shop("OK");
  f.Clear();
  f.Shop("GoldBye1");
  EXPECT_EQ(f.data().Leaf, 60);
  EXPECT_EQ(f.data().GoldLeaf, 10) << "the second confirm charges nothing";
  EXPECT_EQ(f.ShownPanels(), Strings{"AlreadyBuy"});
  EXPECT_EQ(f.Sounds(), Strings{"click"});
  EXPECT_EQ(Saved(f, "Purlwickhopper.json")["GoldLeaf"], 10);
  f.Shop("Alreadybuyfalse");
  // Two characters' panels open with leaves for one of them only.
  f.data().Leaf = 60;
  // Characters 2 and 3 cost 60 leaves each, and an ask takes nothing, so both panels open on the
  // same 60. Bye2 brings the balance to 0, and Bye3 has to check it again, or it would end at -60.
  f.Shop("UpgradeChar2");
  f.Shop("UpgradeChar3");
  f.Shop("Bye2");
  f.Shop("OK");
  f.Shop("Bye3");
  EXPECT_EQ(f.data().Leaf, 0);
  EXPECT_EQ(f.data().threeChar, 0);
  EXPECT_EQ(f.ShownPanels(), Strings{"Leafless"});
  EXPECT_EQ(Saved(f, "Purlwickhopper.json")["threeChar"], 0);
}

TEST(Shop, ThePanelShowsTheBoughtStateFromTheRedrawAFifthOfASecondLater) {
  ShopFixture f;
  f.Start("Store");
  f.data().Leaf = 40;
  f.Shop("UpgradeChar1");
  f.Shop("Bye1");
  EXPECT_EQ(f.SpriteOf(PanelOf("OneSkin") + "/LeafBuy"), "Sprite/BuyButton");
  // The two steps stand on either side of the redraw at 0.2 seconds: 0.15 is still before it, and
  // another 0.1 makes 0.25, safely after.
  f.h.Seconds(0.15);
  EXPECT_EQ(f.SpriteOf(PanelOf("OneSkin") + "/LeafBuy"), "Sprite/BuyButton");
  f.h.Seconds(0.1);
  EXPECT_EQ(f.SpriteOf(PanelOf("OneSkin") + "/LeafBuy"), "Sprite/BuySuccess");
  EXPECT_EQ(f.SpriteOf(PanelOf("OneSkin") + "/GoldBuy"), "Sprite/BuySuccess");
  EXPECT_EQ(f.SpriteOf(PanelOf("TwoSkin") + "/LeafBuy"), "Sprite/BuyButton");
}

TEST(Shop, NoticesAndCancelsCloseOnlyTheirOwnPanels) {
  struct Case {
    const char* handler;
    Strings shownBefore;
    Strings sounds;
    // Listed alphabetically, because the shown panels are sorted before the comparison. Panels
    // named here that were open before must survive the handler: NoBuy leaves gold confirm panels
    // open and NoBuy1 leaves the leaf ones.
    Strings shownAfter;
  } cases[] = {
      {"LeafLess", {"Leafless", "GoldPanel"}, {"back"}, {"GoldPanel"}},
      {"GoldPanelOK", {"GoldPanel"}, {"back"}, {}},
      {"OK", {"SuccessBuy"}, {"click"}, {}},
      {"Alreadybuy", {}, {}, {"AlreadyBuy"}},
      {"Alreadybuyfalse", {"AlreadyBuy"}, {}, {}},
      {"Rewardlist", {}, {"click"}, {"RewardList"}},
      {"RewardlistDown", {"RewardList"}, {"back"}, {}},
      {"RewardNo", {"RewardSkip", "RewardError"}, {"back"}, {}},
      {"RewardNo", {}, {"back"}, {}},
      {"NoBuy", {"DefenceBuy1", "DefenceBuy14", "DefenceBuy15", "GoldDefenceBuy1"}, {"back"}, {"GoldDefenceBuy1"}},
      {"NoBuy1", {"DefenceBuy1", "GoldDefenceBuy1", "GoldDefenceBuy17"}, {"back"}, {"DefenceBuy1"}},
      {"UpgradeChar11", {}, {"click"}, {"GoldPanel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    // A new fixture for each case, so that no panel or sound carries over from the one before.
    ShopFixture f;
    f.Start("Store");
    f.data().Leaf = 1000;
    // Opens the panels directly, which allows combinations no single handler produces. Get also
    // finds hidden objects, as these are until now.
    for (const auto& name : c.shownBefore) f.h.Get<engine::RectTransform>("Canvas/" + name)->gameObject()->SetActive(true);
    f.Clear();
    ASSERT_TRUE(f.Shop(c.handler));
    EXPECT_EQ(f.Sounds(), c.sounds);
    Strings after = f.ShownPanels();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, c.shownAfter);
    // None of these handlers may charge anything, not even the ask among them.
    EXPECT_EQ(f.data().Leaf, 1000);
  }
}

TEST(Shop, TheGoldShortageNoticeClosesThroughTheScenesOwnControl) {
  ShopFixture f;
  f.Start("Store");
  // Relies on a fresh start holding fewer than the 20 gold leaves character 4 costs.
  f.Shop("GoldUpgradeChar4");
  EXPECT_EQ(f.ShownPanels(), Strings{"GoldLeafless"});
  f.Click("Canvas/GoldLeafless/Close");
  EXPECT_EQ(f.ShownPanels(), Strings{});
}

TEST(Shop, PreviewButtonsOpenTheFieldWithOrWithoutACharacter) {
  {
    SCOPED_TRACE("a panel's preview button");
    ShopFixture f;
    f.Start("Store");
    f.data().twoChar = 1;  // owned or not makes no difference
    // Set to the opposite of what the button should leave behind, so the check proves a change.
    // The second block does the same the other way round.
    f.SetCounters(true);
    f.Click(PanelOf("TwoSkin") + "/Preview");
    // This flag carries the choice over to the preview field, which makes the ball of the flagged
    // character.
    EXPECT_EQ(f.data().Test2Char, 1);
    EXPECT_EQ(f.Counters(), "hidden");
    Strings sounds = f.Sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0], "back");
    // Matches only the start of the entry, so any track whose name begins with PlayBGM will do.
    EXPECT_EQ(sounds[2].rfind("music Sound/PlayBGM", 0), 0u) << sounds[2];
    EXPECT_EQ(sounds[3], "click");
    // The scene change takes effect on the next frame, so the sounds and counters above are read
    // while the shop is still loaded.
    f.h.Frames(1);
    EXPECT_EQ(f.h.rt().activeSceneName(), "Chartest");
    EXPECT_TRUE(f.h.Find("StartPosition/Test2"));
  }
  {
    SCOPED_TRACE("the shop's own field button");
    ShopFixture f;
    f.Start("Store");
    f.SetCounters(false);
    f.Click("Canvas/TryOut");
    EXPECT_EQ(f.Counters(), "shown");
    Strings sounds = f.Sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[2], "click");
    EXPECT_EQ(sounds[3], "back");
    f.h.Frames(1);
    EXPECT_EQ(f.h.rt().activeSceneName(), "Chartest");
    EXPECT_FALSE(f.h.Find("StartPosition")->children().size()) << "no preview flag: no ball";
  }
}

TEST(Shop, AButtonLeftWithoutItsShopDoesNothing) {
  ShopFixture f;
  // A panel with a buy button but no shop controller. It has no clickable buttons either, which is
  // why the handlers are called directly below.
  f.h.WriteScene("Stray", R"({"objects": [{"name": "Panel", "components": [{"type": "BuyButton", "LeafType": "OneSkin"}]}]})");
  f.Start("Store");
  EXPECT_TRUE(StoreData::Instance);
  f.h.Load("Stray");
  f.h.Frames(1);
  EXPECT_FALSE(StoreData::Instance) << "cleared with its object";
  // With plenty of leaves, the silence below cannot be put down to a shortage.
  f.data().Leaf = 1000;
  f.Clear();
  f.h.Get<BuyButton>("Panel")->OnBuyButton();
  f.h.Get<BuyButton>("Panel")->OnGoldBuyButton();
  EXPECT_EQ(f.Sounds(), Strings{});
  // One message for each of the two calls.
  EXPECT_EQ(f.h.log.Count("no shop controller in this scene"), 2);
}

TEST(Shop, TheWaysOutToTheSelectionAndRewardScreens) {
  struct Case {
    const char* handler;
    Strings sounds;
    const char* scene;
  } cases[] = {
      {"GoSelect", {"click", "stop music", "music Sound/StoreBGM", "back"}, "CharSelect"},
      {"NOSoundSelect", {"click", "back"}, "CharSelect"},
      {"GoLeafStore", {"click", "stop music", "music Sound/StoreBGM", "back"}, "LeafStore"},
      {"NOSoundLeafStore", {"click", "back"}, "LeafStore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    ShopFixture f;
    f.Start("Store");
    // These handlers belong to the CharSelect behaviour, which the shop scene carries as well. The
    // NOSound names still play their click and back sounds and leave out only the change of music.
    ASSERT_TRUE(f.Call<CharSelect>("CharSelect", c.handler));
    EXPECT_EQ(f.Sounds(), c.sounds);
    EXPECT_EQ(f.Banner(), Strings{"show"});
    f.h.Frames(1);
    EXPECT_EQ(f.h.rt().activeSceneName(), c.scene);
  }
}
