#pragma once

#include <string>

#include "game/economy/store/product.h"
#include "game/economy/store/state_event.h"

namespace pondero {

struct StoreOrder;

// Credits what the player buys, and remembers what the offers and the ads need to know of it.
class MyIAPManager {
 public:
  // Once, to count and report confirmed purchases.
  static void Init();

  static bool IsAdsRemoved();
  static bool IsFirstPurchaseOfferPurchased(ProductName product);
  static bool IsAnyFirstPurchaseOfferPurchased();
  static int ConfirmedPurchaseCount();

  static inline StateEvent OnAdsRemoved{IsAdsRemoved};
  static inline StateEvent OnFirstPurchaseOfferPurchased{IsAnyFirstPurchaseOfferPurchased};
  // A purchase of no ads alone, not a restore, has just taken the ads away.
  static Event<>& AdsBought();

  // For the store layer. A pack that removes ads gives its other goods only the first time.
  static void ApplyPurchase(const IapProductDefinition& definition);
  static void ApplyRestoredPurchase(const IapProductDefinition& definition);
  static void PurchaseRemoveAds();

  static std::string FirstPurchaseOfferKey(ProductName product);
  static void MarkFirstPurchaseOfferPurchased(ProductName product);

 private:
  static void Credit(const IapProductDefinition& definition, const PurchaseItem& item);
  static void FlyPurchasedBulbs(const std::string& storeId, int amount);
  static void OnProductPurchased(const StoreOrder& order);
};

}  // namespace pondero
