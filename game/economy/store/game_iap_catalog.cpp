/*
 * Lists what the shop sells, joining fixed names and store ids with amounts from the pack
 * configuration. The constructor copies those amounts, so a later change reaches only a catalog
 * made after it. Lookups by name search the finished list.
 */
#include "game/economy/store/game_iap_catalog.h"

#include "game/config/records/iap_pack_configs.h"

namespace pondero {
namespace {

// These two are either granted or not, so their count is fixed here and not configured.
constexpr PurchaseItem kNoAds{PurchaseItemType::RemoveAds, 1};
constexpr PurchaseItem kLives{PurchaseItemType::LifeRefill, 1};
PurchaseItem Bulbs(int count) { return {PurchaseItemType::Bulb, count}; }
// The same field that counts bulbs and hints holds minutes for this type.
PurchaseItem EternalLife(int minutes) { return {PurchaseItemType::EternalLife, minutes}; }
PurchaseItem SuperHints(int count) { return {PurchaseItemType::SuperHintBooster, count}; }

// The short name becomes the end of the store id that purchases are made with, so changing one
// cuts the product off from its entry in the store. A product is consumable unless the caller says
// otherwise.
IapProductDefinition Sell(ProductName name, const std::string& shortName, List<PurchaseItem> items,
                          ProductType type = ProductType::Consumable) {
  return {name, "com.tarvostudio.pondero." + shortName, type, StorePlatform::BothStores,
          std::move(items)};
}

}  // namespace

// Returns a copy of the first match, so a name listed twice would hide its second entry.
// Products() is called twice and the iterators are compared, so an implementation must return the
// same list each time.
std::optional<IapProductDefinition> IGameIapCatalog::Get(ProductName name) const {
  const auto found = std::ranges::find(Products(), name, &IapProductDefinition::productName);
  return found == Products().end() ? std::nullopt : std::optional(*found);
}

GameIapCatalog::GameIapCatalog() {
  using enum ProductName;
  const IAPPackConfig& packs = IAPPackConfigs::Config();
  // With pack10Bulb at 500, Pack10 holds two items, the removal of ads with a count of 1 and 500
  // bulbs. AmountOf and RemovesAds answer from such a list, so what a button shows follows from
  // the items given here.
  _products = {
      Sell(RemoveAds, "removeads", {kNoAds}, ProductType::NonConsumable),
      Sell(Pack1, "pack1", {Bulbs(packs.pack1Bulb)}),
      Sell(Pack2, "pack2", {Bulbs(packs.pack2Bulb)}),
      Sell(Pack3, "pack3", {Bulbs(packs.pack3Bulb)}),
      Sell(Pack4, "pack4", {Bulbs(packs.pack4Bulb)}),
      Sell(Pack5, "pack5", {kLives}),
      Sell(Pack6, "pack6", {Bulbs(packs.pack6Bulb)}),
      Sell(Pack10, "pack10", {kNoAds, Bulbs(packs.pack10Bulb)}),
      Sell(Pack11, "pack11", {kNoAds, Bulbs(packs.pack11Bulb)}),
      Sell(Pack12, "pack12", {kNoAds, Bulbs(packs.pack12Bulb)}),
      Sell(FirstPurchaseOffer1, "fpo1", {Bulbs(packs.packFpo1Bulb)}),
      Sell(FirstPurchaseOffer2, "fpo2", {kNoAds, Bulbs(packs.packFpo2Bulb)}),
      Sell(Pack13, "pack13",
           {Bulbs(packs.pack13Bulb), EternalLife(packs.pack13EternalLifeMinutes),
            SuperHints(packs.pack13SuperHint)}),
      Sell(Pack14, "pack14",
           {Bulbs(packs.pack14Bulb), EternalLife(packs.pack14EternalLifeMinutes),
            SuperHints(packs.pack14SuperHint)}),
      Sell(Pack15, "pack15",
           {kNoAds, Bulbs(packs.pack15Bulb), EternalLife(packs.pack15EternalLifeMinutes),
            SuperHints(packs.pack15SuperHint)}),
      Sell(Pack16, "pack16",
           {Bulbs(packs.pack16Bulb), EternalLife(packs.pack16EternalLifeMinutes)}),
      Sell(Pack17, "pack17",
           {Bulbs(packs.pack17Bulb), EternalLife(packs.pack17EternalLifeMinutes)}),
  };
}

}  // namespace pondero
