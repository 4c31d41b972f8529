/*
 * Looks up the shop's Purchase row for the panel's skin id on every press, checks the ownership
 * flag and hands the sale to the shop controller of the running scene. Both buy handlers need the
 * flag to be zero and the already-owned notice needs it to be one. The preview handler checks no
 * ownership and works without a shop controller.
 */
#include "game/shop/buy_button.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"
#include "game/shop/roster.h"
#include "game/shop/shop_steps.h"
#include "game/shop/store_data.h"

namespace {

// The shop of the scene, or null (with a line) when the panel outlived it or stands in another scene.
StoreData* Shop(const std::string& skin) {
  if (StoreData::Instance) return StoreData::Instance.get();
  engine::LogWarning("BuyButton '" + skin + "': no shop controller in this scene; the press is ignored");
  return nullptr;
}

}  // namespace

void BuyButton::OnBuyButton() {
  const StoreData::Purchase* sale = StoreData::PurchaseFor(LeafType);
  if (!sale || !sale->who().owned.IsZero()) return;
  StoreData* shop = Shop(LeafType);
  if (!shop) return;
  // A row whose leafHandler is 0 goes to UpgradeChar11 without being passed along; any other row
  // is handed over for the leaf ask.
  if (sale->leafHandler == 0) {
    shop->UpgradeChar11();
  } else {
    shop->AskLeaves(*sale);
  }
}

void BuyButton::OnGoldBuyButton() {
  const StoreData::Purchase* sale = StoreData::PurchaseFor(LeafType);
  if (!sale || !sale->who().owned.IsZero()) return;
  if (StoreData* shop = Shop(LeafType)) shop->AskGoldLeaves(*sale);
}

void BuyButton::AlreadyBuyButton() {
  const StoreData::Purchase* sale = StoreData::PurchaseFor(LeafType);
  if (!sale || !sale->who().owned.IsOne()) return;
  if (StoreData* shop = Shop(LeafType)) shop->Alreadybuy();
}

// The flag is set before the load is requested, because the spawner of the preview scene reads it
// as soon as it is created.
void BuyButton::CharaterPreview() {
  const StoreData::Purchase* sale = StoreData::PurchaseFor(LeafType);
  if (!sale) return;
  menu::NoAdsTimer();
  *sale->who().preview.Get() = 1;  // not saved: it only tells the preview scene whom to show
  shop::LevelMusic();
  menu::HideCounters();
  menu::Load("Chartest");
  menu::ClickSound();
}

PWH_REGISTER(BuyButton) {
  c.Field("LeafType", &BuyButton::LeafType);
  c.Method("OnBuyButton", &BuyButton::OnBuyButton);
  c.Method("OnGoldBuyButton", &BuyButton::OnGoldBuyButton);
  c.Method("AlreadyBuyButton", &BuyButton::AlreadyBuyButton);
  c.Method("CharaterPreview", &BuyButton::CharaterPreview);
}
