// The purchase side of the shop: the price table, the ask and confirm steps, the closers of the
// notices, and the numbered handler names the scene binds.

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/menu_steps.h"
#include "game/shop/roster.h"
#include "game/shop/shop_steps.h"
#include "game/shop/store_data.h"

// Runs each sale from one row of this table, whichever currency is used. A scene handler name is
// bound to a row; Leaves or GoldLeaves turns that row into a Payment naming the balance, price,
// panels and label; Ask and Confirm then work on the Payment alone. Ask only opens a panel, while
// Confirm changes the balance and the owned flag and saves. Rows must stay in character order,
// because PurchaseFor finds them by position, and a leaf handler of 0 keeps a row away from the
// leaf steps.
const std::array<StoreData::Purchase, 17> StoreData::kPurchases = {{
    // character, leaf handler, leaf price, leaf panel, gold-leaf price
    {1, 1, 40, 1, 10},
    {2, 2, 60, 2, 10},
    {3, 3, 60, 3, 10},
    {4, 4, 110, 4, 20},
    {5, 5, 110, 5, 20},
    {6, 6, 110, 6, 20},
    {7, 7, 150, 7, 25},
    {8, 8, 150, 8, 25},
    {9, 9, 180, 9, 25},
    {10, 10, 200, 10, 25},
    {11, 0, 0, 0, 30},
    {12, 0, 0, 0, 30},
    {13, 12, 110, 11, 20},
    {14, 13, 180, 12, 25},
    {15, 14, 180, 13, 25},
    {16, 0, 0, 0, 40},
    {17, 16, 150, 15, 25},
}};

// Dereferenced without a test, which holds because the table names only characters 1 to 17, all
// present in the roster.
const roster::Character& StoreData::Purchase::who() const { return *roster::ByNumber(character); }

const StoreData::Purchase* StoreData::PurchaseFor(std::string_view skin) {
  const roster::Character* character = roster::BySkin(skin);
  if (!character || character->number < 1) return nullptr;
  // Character 13 is found at index 12. The test above keeps character 0 from reaching index -1.
  return &kPurchases[size_t(character->number - 1)];
}

// Needs a sale with a leaf price: leafPanel 0 would index before the first element.
// DescribePurchases keeps to this by binding the leaf handlers only where leafHandler is not 0.
// Character 15 has leafPanel 13 and so uses element 12, DefenceBuy13.
StoreData::Payment StoreData::Leaves(const Purchase& sale) {
  return {&GameData::Leaf, sale.leafPrice, &DefenceBuy[size_t(sale.leafPanel - 1)], &Leafless, &shop::ShowLeaves};
}

StoreData::Payment StoreData::GoldLeaves(const Purchase& sale) {
  return {&GameData::GoldLeaf, sale.goldPrice, &GoldDefenceBuy[size_t(sale.character - 1)], &GoldLeafless,
          &shop::ShowGoldLeaves};
}

void StoreData::AskLeaves(const Purchase& sale) { Ask(Leaves(sale)); }
void StoreData::AskGoldLeaves(const Purchase& sale) { Ask(GoldLeaves(sale)); }
void StoreData::ConfirmLeaves(const Purchase& sale) { Confirm(sale, Leaves(sale)); }
void StoreData::ConfirmGoldLeaves(const Purchase& sale) { Confirm(sale, GoldLeaves(sale)); }

void StoreData::Ask(const Payment& pay) {
  menu::ClickSound();
  const int32_t balance = DataController::Instance()->gameData().*pay.balance;
  // A balance equal to the price is enough: with 40 leaves character 1 opens its confirm panel,
  // with 39 the shortage notice.
  shop::SetShown(balance < pay.price ? *pay.shortage : *pay.panel, true);
}

void StoreData::Confirm(const Purchase& sale, const Payment& pay) {
  menu::ClickSound();
  auto controller = DataController::Instance();
  // A reference into the save record, so the subtraction below is the payment itself and
  // SaveGameData finds it there.
  int32_t& balance = controller->gameData().*pay.balance;
  // Tested again here, as two confirm panels can be open at once.
  const bool owned = !sale.who().owned.IsZero();
  // Nothing has been changed yet at this point, so leaving here costs the player nothing.
  // Ownership takes precedence over a shortage when both apply.
  if (owned || balance < pay.price) {
    shop::SetShown(*pay.panel, false);
    shop::SetShown(owned ? AlreadyBuy : *pay.shortage, true);
    return;
  }
  balance -= pay.price;
  pay.showBalance(balance);
  shop::SetShown(*pay.panel, false);
  shop::BuySound();
  shop::SetShown(SuccessBuy, true);
  // The redraw runs after the flag and the save below, so it shows the character as bought.
  StartCoroutine("Refresh");
  *sale.who().owned.Get() = 1;
  // Comes after both the payment and the owned flag, so the two are saved together.
  controller->SaveGameData();
}

void StoreData::UpgradeChar11() {
  menu::ClickSound();
  shop::SetShown(GoldPanel, true);
}

void StoreData::NoBuy() {
  menu::BackSound();
  // Hides the whole set, since no record is kept of which panel is open.
  for (const auto& panel : DefenceBuy) shop::SetShown(panel, false);
}

void StoreData::NoBuy1() {
  menu::BackSound();
  for (const auto& panel : GoldDefenceBuy) shop::SetShown(panel, false);
}

void StoreData::Alreadybuy() { shop::SetShown(AlreadyBuy, true); }
void StoreData::Alreadybuyfalse() { shop::SetShown(AlreadyBuy, false); }

void StoreData::LeafLess() {
  menu::BackSound();
  shop::SetShown(Leafless, false);
}

void StoreData::GoldPanelOK() {
  menu::BackSound();
  shop::SetShown(GoldPanel, false);
}

void StoreData::OK() {
  menu::ClickSound();
  shop::SetShown(SuccessBuy, false);
}

void StoreData::Rewardlist() {
  menu::ClickSound();
  shop::SetShown(RewardList, true);
}

void StoreData::RewardlistDown() {
  menu::BackSound();
  shop::SetShown(RewardList, false);
}

void StoreData::RewardNo() {
  menu::BackSound();
  shop::SetShown(RewardSkip, false);
  shop::SetShown(RewardError, false);
}

void StoreData::Test1() {
  shop::LevelMusic();
  menu::ShowCounters();
  menu::Load("Chartest");
  menu::ClickSound();
  menu::NoAdsTimer();
}

void StoreData::DescribePurchases(engine::ClassBuilder<StoreData>& c) {
  for (const Purchase& sale : kPurchases) {
    // The handlers capture this pointer and run long after the loop; it stays valid because
    // kPurchases is static.
    const Purchase* row = &sale;
    if (sale.leafHandler != 0) {
      // The two currencies number their handlers differently. Character 13 gets UpgradeChar12 and
      // Bye12 here, but GoldUpgradeChar13 and GoldBye13 below.
      const std::string n = std::to_string(sale.leafHandler);
      c.Method("UpgradeChar" + n, [row](StoreData& s) { s.AskLeaves(*row); });
      c.Method("Bye" + n, [row](StoreData& s) { s.ConfirmLeaves(*row); });
    }
    const std::string n = std::to_string(sale.character);
    c.Method("GoldUpgradeChar" + n, [row](StoreData& s) { s.AskGoldLeaves(*row); });
    c.Method("GoldBye" + n, [row](StoreData& s) { s.ConfirmGoldLeaves(*row); });
  }
  // No row has leaf handler 11, so this name does not collide with one made in the loop.
  c.Method("UpgradeChar11", &StoreData::UpgradeChar11);
  c.Method("NoBuy", &StoreData::NoBuy);
  c.Method("NoBuy1", &StoreData::NoBuy1);
  c.Method("Alreadybuy", &StoreData::Alreadybuy);
  c.Method("Alreadybuyfalse", &StoreData::Alreadybuyfalse);
  c.Method("LeafLess", &StoreData::LeafLess);
  c.Method("GoldPanelOK", &StoreData::GoldPanelOK);
  c.Method("OK", &StoreData::OK);
  c.Method("Rewardlist", &StoreData::Rewardlist);
  c.Method("RewardlistDown", &StoreData::RewardlistDown);
  c.Method("RewardNo", &StoreData::RewardNo);
  c.Method("Test1", &StoreData::Test1);
}
