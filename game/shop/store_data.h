#pragma once
// StoreData: the shop screen ("Store"). It lays out one panel per entry of the shop catalogue, draws
// each panel's picture, description and buy image, and runs the purchases: an ask that tests the
// balance and shows the character's confirm panel or a shortage notice, and a confirm that pays, marks
// the character owned, shows the success notice, redraws 0.2 s later and saves.
//
// The purchase handlers are told once, by kind, and reach the scene under their numbered names from
// the price table (UpgradeChar1, Bye1, GoldUpgradeChar1, GoldBye1, ...). The leaf numbers are not the
// character numbers from character 11 on: 11, 12 and 16 have no leaf price and share UpgradeChar11,
// which shows the gold-only notice; 13, 14, 15 and 17 use handlers 12, 13, 14 and 16 and panels
// DefenceBuy11, 12, 13 and 15. DefenceBuy14 belongs to no character.
//
// A confirm pays only for a character not owned yet and a balance that covers the price: two confirm
// panels of one character accepted one after the other used to charge twice. Otherwise it hides its
// panel, shows AlreadyBuy or the shortage notice, and charges nothing.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_data.h"

namespace engine {
template <class T>
class ClassBuilder;
}
namespace roster {
struct Character;
}

class StoreData : public engine::Behaviour {
 public:
  // One character for sale. The gold-leaf handlers and panels carry the character's number.
  struct Purchase {
    int character;    // 1..17
    int leafHandler;  // n of UpgradeChar<n> / Bye<n>; 0: no leaf price, the leaf button leads to UpgradeChar11
    int leafPrice;
    int leafPanel;    // n of DefenceBuy<n>; 0 without a leaf price
    int goldPrice;

    const roster::Character& who() const;
  };
  static const std::array<Purchase, 17> kPurchases;  // characters 1 to 17, in order
  // The sale of the character with this skin id; null for "FreeSkin" and texts that are no skin id.
  static const Purchase* PurchaseFor(std::string_view skin);

  // The shop of the running scene; reads as gone once its object is removed.
  static engine::Ref<StoreData> Instance;

  engine::Ref<engine::GameObject> store;  // parent of the panels
  engine::Ref<engine::GameObject> SuccessBuy;
  engine::Ref<engine::GameObject> AlreadyBuy;
  engine::Ref<engine::GameObject> Leafless;
  engine::Ref<engine::GameObject> GoldLeafless;  // closed by a control of the scene, no handler
  std::array<engine::Ref<engine::GameObject>, 15> DefenceBuy;      // DefenceBuy1 .. DefenceBuy15
  std::array<engine::Ref<engine::GameObject>, 17> GoldDefenceBuy;  // GoldDefenceBuy1 .. GoldDefenceBuy17
  engine::Ref<engine::GameObject> RewardSkip;
  engine::Ref<engine::GameObject> RewardError;
  engine::Ref<engine::GameObject> RewardList;
  engine::Ref<engine::GameObject> GoldPanel;

  void Start() override;
  void OnDestroy() override;

  void Store();         // layout of the panels, then a redraw
  void RefreshStore();  // redraw of every shown panel from the catalogue and the owned flags
  engine::Routine Refresh();  // the redraw, 0.2 s later

  // The handlers of one sale, by kind.
  void AskLeaves(const Purchase& sale);
  void AskGoldLeaves(const Purchase& sale);
  void ConfirmLeaves(const Purchase& sale);
  void ConfirmGoldLeaves(const Purchase& sale);
  void UpgradeChar11();  // the leaf ask of the characters without a leaf price

  void NoBuy();   // hides every leaf confirm panel
  void NoBuy1();  // hides every gold-leaf confirm panel
  void Alreadybuy();
  void Alreadybuyfalse();
  void LeafLess();
  void GoldPanelOK();
  void OK();
  void Rewardlist();
  void RewardlistDown();
  void RewardNo();
  void Test1();  // the preview scene without a character

  // Registers the numbered purchase handlers from kPurchases.
  static void DescribePurchases(engine::ClassBuilder<StoreData>& c);

 private:
  // One currency of one sale.
  struct Payment {
    int32_t GameData::*balance;
    int price;
    engine::Ref<engine::GameObject>* panel;     // the confirm panel
    engine::Ref<engine::GameObject>* shortage;  // Leafless or GoldLeafless
    void (*showBalance)(int32_t);
  };
  Payment Leaves(const Purchase& sale);
  Payment GoldLeaves(const Purchase& sale);
  void Ask(const Payment& pay);
  void Confirm(const Purchase& sale, const Payment& pay);
  void ReportUnsetPanels() const;
};
