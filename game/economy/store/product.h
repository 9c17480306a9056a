/*
 * Describes what the store sells: a definition ties a product name and a store id to the goods it
 * gives. The store layer looks definitions up by name or id, and MyIAPManager walks their items to
 * credit them.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// The names are part of stored keys and analytics. Not all of them are on sale.
// clang-format off
enum class ProductName : int32_t {
  None = 0,
  FirstPurchaseOffer1 = 1, FirstPurchaseOffer2 = 2,
  RemoveAds = 1000, RemoveAdsOffer = 1001, RemoveAdsDiscountOffer = 1002,
  Pack1 = 10, Pack1_1 = 11,
  Pack2 = 20, Pack2_1 = 21, Pack2_2 = 22,
  Pack3 = 30, Pack3_1 = 31, Pack3_2 = 32,
  Pack4 = 40, Pack4_1 = 41, Pack4_2 = 42,
  Pack5 = 50, Pack6 = 60,
  Pack10 = 100, Pack10_1 = 101, Pack10_2 = 102, Pack10_3 = 103,
  Pack11 = 110, Pack11_1 = 111, Pack11_2 = 112, Pack11_3 = 113,
  Pack12 = 120, Pack12_1 = 121, Pack12_2 = 122, Pack12_3 = 123,
  Pack13 = 130, Pack14 = 140, Pack15 = 150, Pack16 = 160, Pack17 = 170, Pack20 = 200,
};
// clang-format on
ENUM_NAMES(ProductName, None, FirstPurchaseOffer1, FirstPurchaseOffer2, RemoveAds, RemoveAdsOffer,
           RemoveAdsDiscountOffer, Pack1, Pack1_1, Pack2, Pack2_1, Pack2_2, Pack3, Pack3_1, Pack3_2,
           Pack4, Pack4_1, Pack4_2, Pack5, Pack6, Pack10, Pack10_1, Pack10_2, Pack10_3, Pack11,
           Pack11_1, Pack11_2, Pack11_3, Pack12, Pack12_1, Pack12_2, Pack12_3, Pack13, Pack14,
           Pack15, Pack16, Pack17, Pack20)

enum class PurchaseItemType : int32_t {
  // The default of an item that was never filled in; Credit logs it as unknown.
  None,
  RemoveAds,
  Bulb,
  LifeRefill,
  EternalLife,  // Its amount is minutes.
  UnlockAllHints,
  SuperHintBooster,
};
// Repeats the enumerators by hand, so a new type has to be added here as well, and needs a case in
// MyIAPManager::Credit.
ENUM_NAMES(PurchaseItemType, None, RemoveAds, Bulb, LifeRefill, EternalLife, UnlockAllHints,
           SuperHintBooster)

enum class ProductType { Consumable, NonConsumable };
enum class StorePlatform { BothStores, AppleAppStore, GooglePlayStore };

// What Amount means depends on the type: a count for bulbs and super hints, minutes for eternal
// life. Crediting ignores it for the other types.
struct PurchaseItem {
  PurchaseItemType Type = PurchaseItemType::None;
  int Amount = 0;
};

struct IapProductDefinition {
  ProductName productName = ProductName::None;
  std::string storeId;
  // Passed on when the store is connected, as a flag that says whether the product is consumable.
  ProductType productType = ProductType::Consumable;
  StorePlatform storePlatform = StorePlatform::BothStores;
  List<PurchaseItem> purchaseItems;  // In the order in which they are credited and shown.

  // Of the first item of that type.
  std::optional<int> AmountOf(PurchaseItemType type) const {
    // Amounts are not summed: with items of 100 and 50 bulbs the answer is 100, though crediting
    // gives 150. An empty result means no such item, which differs from an item with amount 0.
    const auto item = std::ranges::find(purchaseItems, type, &PurchaseItem::Type);
    return item == purchaseItems.end() ? std::nullopt : std::optional(item->Amount);
  }
  // Presence decides, so an item with the default amount of 0 still removes ads.
  bool RemovesAds() const { return AmountOf(PurchaseItemType::RemoveAds).has_value(); }
};

}  // namespace pondero
