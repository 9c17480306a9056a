/*
 * Turns a store purchase into goods and keeps the settings that record it. The store layer calls
 * ApplyPurchase for a fresh purchase and ApplyRestoredPurchase for an owned one; ads removal ends
 * in PurchaseRemoveAds on both paths, while Credit hands out a fresh purchase item by item. The
 * confirmation event follows that step, and the listener registered by Init then counts and
 * reports the order. While goods are being credited, ConfirmedPurchaseCount therefore does not yet
 * include the current purchase.
 */
#include "game/economy/store/my_iap_manager.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/game_services.h"
#include "game/economy/amounts.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/economy/economy_seams.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/lives/life_manager.h"
#include "game/economy/offers/first_purchase_offer.h"
#include "game/economy/offers/my_iap_offers_manager.h"
#include "game/economy/store/in_flow_purchases.h"
#include "game/economy/store/store_layer.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/pacing/ad_gate_state.h"

namespace pondero {
namespace {

constexpr std::string_view kAdsRemovedKey = "com.tarvo.isAdsRemoved";
constexpr std::string_view kPurchaseCountKey = "com.tarvo.confirmedPurchaseCount";
constexpr std::string_view kSource = "iap";

// Owns the subscription made in Init, since MyIAPManager is all static and has no instance that
// could.
struct PurchaseListener : Owner {};

// Flushes with each write, so a record is not left waiting for a later save. Flags pass through
// here too: true becomes the integer 1, which the GetBool readers above and below rely on.
void Store(std::string_view key, int value) {
  Settings::SetInt(key, value);
  Settings::Flush();
}

}  // namespace

void MyIAPManager::Init() {
  Global<PurchaseListener>().On(StoreLayer::OnPurchaseConfirmed, &OnProductPurchased);
}

Event<>& MyIAPManager::AdsBought() {
  struct Bought {
    Event<> event;
  };
  return Global<Bought>().event;
}

bool MyIAPManager::IsAdsRemoved() { return Settings::GetBool(kAdsRemovedKey); }

bool MyIAPManager::IsFirstPurchaseOfferPurchased(ProductName product) {
  return Settings::GetBool(FirstPurchaseOfferKey(product));
}

bool MyIAPManager::IsAnyFirstPurchaseOfferPurchased() {
  return std::ranges::any_of(FirstPurchaseOfferVariantResolver::Ladder,
                             IsFirstPurchaseOfferPurchased);
}

int MyIAPManager::ConfirmedPurchaseCount() { return Settings::GetInt(kPurchaseCountKey); }

void MyIAPManager::ApplyPurchase(const IapProductDefinition& definition) {
  // The stamp is kept per store id and matters only to products that remove ads. A pack of
  // RemoveAds and 500 bulbs gives both the first time; bought again, it finds the stamp and only
  // takes the ads away. A pack of 500 bulbs alone gets no stamp and pays out each time.
  const std::string stampKey = "purchased_" + definition.storeId;
  if (definition.RemovesAds() && Settings::GetBool(stampKey)) {
    return ApplyRestoredPurchase(definition);
  }
  AdGateState::MarkPurchase();
  const bool isOnLadder = FirstPurchaseOfferVariantResolver::IsOnLadder(definition.productName);
  // Must be stored before OnFirstPurchaseOfferPurchased is raised below: the event asks this flag
  // whether a late subscriber is to be called at once.
  if (isOnLadder) MarkFirstPurchaseOfferPurchased(definition.productName);
  for (const PurchaseItem& item : definition.purchaseItems) Credit(definition, item);
  // Set after the loop, so that an exception while crediting leaves the pack unstamped.
  if (definition.RemovesAds()) Store(stampKey, true);
  if (isOnLadder) {
    // Comes before the event, so its listeners already find the cooldown stamped.
    MyIAPOffersManager::StampFirstPurchaseOfferCooldown();
    OnFirstPurchaseOfferPurchased();
  }
  // A pack gives more than that, and shows it as it flies in; no ads alone would show nothing.
  if (definition.RemovesAds() && definition.purchaseItems.size() == 1) AdsBought()();
}

// Ignores a pack's other goods. The store layer calls this for each owned id whenever it connects,
// so one purchase may pass here many times and raise OnAdsRemoved each time.
void MyIAPManager::ApplyRestoredPurchase(const IapProductDefinition& definition) {
  if (definition.RemovesAds()) PurchaseRemoveAds();
}

void MyIAPManager::PurchaseRemoveAds() {
  // The flag goes first, because IsAdsRemoved answers from it and the event below uses that answer
  // for late subscribers.
  Store(kAdsRemovedKey, true);
  MyAdManager::DestroyBanner();
  OnAdsRemoved();
}

std::string MyIAPManager::FirstPurchaseOfferKey(ProductName product) {
  // This product has a key of its own form; the others end in their enum name. Changing either
  // form would make offers already bought look unbought.
  if (product == ProductName::FirstPurchaseOffer1) return "com.tarvo.isFPO1Purchased";
  return "com.tarvo.firstPurchaseOffer." + EnumName(product);
}

void MyIAPManager::MarkFirstPurchaseOfferPurchased(ProductName product) {
  Store(FirstPurchaseOfferKey(product), true);
}

// Amount is read only for bulbs, eternal life and super hints. An unknown type is logged, and the
// caller's loop goes on with the next item.
void MyIAPManager::Credit(const IapProductDefinition& definition, const PurchaseItem& item) {
  switch (item.Type) {
    case PurchaseItemType::RemoveAds:
      PurchaseRemoveAds();
      break;
    case PurchaseItemType::Bulb:
      GameServices::Get<EconomyManager>().AddBulb(item.Amount, kSource,
                                                  EnumName(definition.productName));
      // AddBulb has already saved the new balance, so skipping the flight costs the player
      // nothing.
      FlyPurchasedBulbs(definition.storeId, item.Amount);
      break;
    case PurchaseItemType::LifeRefill:
      GameServices::Get<LifeManager>().RefillAllLives(kSource);
      break;
    case PurchaseItemType::EternalLife:
      GameServices::Get<EternalLifeManager>().Activate(TimeSpan::FromMinutes(item.Amount), kSource);
      break;
    case PurchaseItemType::UnlockAllHints:
      Seam<IEconomyLevels>().UnlockAllHintsForCurrentLevel();
      break;
    case PurchaseItemType::SuperHintBooster:
      GameServices::Get<BoosterStockManager>().Grant(BoosterType::SuperHint, item.Amount, kSource);
      break;
    default:
      Log::Error("Unknown item type: {} / amount: {}", item.Type, item.Amount);
  }
}

void MyIAPManager::FlyPurchasedBulbs(const std::string& storeId, int amount) {
  // A flow listed in InFlowPurchases shows the reward itself, and a second flight would show it
  // twice.
  if (amount >= 1 && !InFlowPurchases::Contains(storeId)) Seam<IPurchaseEffects>().FlyBulbs(amount);
}

void MyIAPManager::OnProductPurchased(const StoreOrder& order) {
  // Counts orders, not products: an order with several products still adds one.
  Store(kPurchaseCountKey, SaturatingAdd(ConfirmedPurchaseCount(), 1));
  for (const auto& [id, price] : order.products) {
    if (!price) return;
    FirebaseEventManager::SendEvent(
        "c_purchase_verified",
        {{"product_id", id}, {"price", price->Amount()}, {"currency", price->isoCurrencyCode}});
  }
}

}  // namespace pondero
