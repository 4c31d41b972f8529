/*
 * Builds the shop row from the catalogue and keeps its pictures in step with the save records.
 * Start publishes the instance, reports unset fields, lays out the panels and clears the preview
 * flags. Store gives each panel its skin id, both as its name and in its BuyButton; RefreshStore
 * later finds the catalogue entry again by that name. The registration at the end ties scene names
 * to fields and methods.
 */
#include "game/shop/store_data.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/shop/buy_button.h"
#include "game/shop/panel_row.h"
#include "game/shop/roster.h"

engine::Ref<StoreData> StoreData::Instance;

namespace {
// Panel i stands at x = -4870 + 640 * i, so panel 2 is at -3590.
constexpr panels::RowLayout kShopRow{"Prefabs/CharPanel", -4870, 640, -500};
}  // namespace

void StoreData::Start() {
  Instance = engine::RefTo(*this);
  ReportUnsetPanels();
  Store();
  // Not saved here: the cleared flags reach the files with the next save of any part of the game.
  for (const roster::Character& character : roster::All()) {
    // Get gives null for character 0, which has no preview flag.
    if (int32_t* preview = character.preview.Get()) *preview = 0;
  }
}

void StoreData::OnDestroy() {
  // Clears the pointer only if it still names this shop, so one destroyed late does not wipe out a
  // successor that has already started.
  if (Instance.get() == this) Instance = nullptr;
}

void StoreData::Store() {
  std::vector<std::string> skins;
  for (const auto& entry : DataController::Instance()->GetLeafItemList().LeafItemList) skins.push_back(entry.Type);
  panels::LayOut("StoreData", store, kShopRow, skins, [](const engine::Ref<engine::GameObject>& panel, const std::string& skin) {
    if (auto button = panel->GetComponent<BuyButton>()) {
      button->LeafType = skin;
    } else {
      engine::LogError("StoreData: the shop panel '" + skin + "' has no BuyButton; its buttons do nothing");
    }
  });
  RefreshStore();
}

void StoreData::RefreshStore() {
  // An unset parent was already reported by Start, so the redraw just stops.
  if (!store) return;
  for (const auto& button : store->GetComponentsInChildren<BuyButton>()) {
    auto panel = button->gameObject();
    const auto& entries = DataController::Instance()->GetLeafItemList().LeafItemList;
    const LeafItemJsonTypeList* entry = panels::LastEntryNamed(entries, panel->name());
    // A button whose object is not named after a catalogue entry is left as it is.
    if (!entry) continue;
    // Null for an entry that is not for sale, such as FreeSkin: its picture and description stay
    // untouched, but it still gets the plain buy image below.
    const Purchase* sale = PurchaseFor(entry->Type);
    if (sale) {
      panels::SetSprite(panel, "Image", sale->who().picture);
      panels::SetSprite(panel, "Description", sale->who().description);
    }
    // The plain image goes on first and is replaced for an owned character, so a panel drawn
    // earlier never keeps an outdated one.
    panels::SetSprite(panel, "BuyImage", "Sprite/BuyButton");
    if (sale && sale->who().owned.IsOne()) panels::SetSprite(panel, "BuyImage", "Sprite/BuySuccess");
  }
}

engine::Routine StoreData::Refresh() {
  co_await engine::Seconds(0.2f);
  RefreshStore();
}

void StoreData::ReportUnsetPanels() const {
  std::string unset;
  auto check = [&unset](const engine::Ref<engine::GameObject>& panel, const std::string& name) {
    // The separator is added only once a name is there, giving "store, Leafless" with no leading
    // comma.
    if (!panel) unset += (unset.empty() ? "" : ", ") + name;
  };
  check(store, "store");
  check(SuccessBuy, "SuccessBuy");
  check(AlreadyBuy, "AlreadyBuy");
  check(Leafless, "Leafless");
  check(GoldLeafless, "GoldLeafless");
  for (size_t i = 0; i < DefenceBuy.size(); ++i) check(DefenceBuy[i], "DefenceBuy" + std::to_string(i + 1));
  for (size_t i = 0; i < GoldDefenceBuy.size(); ++i) check(GoldDefenceBuy[i], "GoldDefenceBuy" + std::to_string(i + 1));
  check(RewardSkip, "RewardSkip");
  check(RewardError, "RewardError");
  check(RewardList, "RewardList");
  check(GoldPanel, "GoldPanel");
  if (!unset.empty()) engine::LogError("StoreData: not set in the scene, so left out: " + unset);
}

PWH_REGISTER(StoreData) {
  c.Field("store", &StoreData::store);
  c.Field("SuccessBuy", &StoreData::SuccessBuy);
  c.Field("AlreadyBuy", &StoreData::AlreadyBuy);
  c.Field("Leafless", &StoreData::Leafless);
  c.Field("GoldLeafless", &StoreData::GoldLeafless);
  // Scene names count from 1 and array elements from 0: DefenceBuy1 fills element 0 and
  // DefenceBuy15 element 14. The bound must match the array's size in the class.
  for (size_t i = 0; i < 15; ++i) c.Field("DefenceBuy" + std::to_string(i + 1), &StoreData::DefenceBuy, i);
  for (size_t i = 0; i < 17; ++i) c.Field("GoldDefenceBuy" + std::to_string(i + 1), &StoreData::GoldDefenceBuy, i);
  c.Field("RewardSkip", &StoreData::RewardSkip);
  c.Field("RewardError", &StoreData::RewardError);
  c.Field("RewardList", &StoreData::RewardList);
  c.Field("GoldPanel", &StoreData::GoldPanel);
  c.Method("Store", &StoreData::Store);
  c.Method("RefreshStore", &StoreData::RefreshStore);
  c.Method("Refresh", &StoreData::Refresh);
  StoreData::DescribePurchases(c);
}
