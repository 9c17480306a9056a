#pragma once

#include "engine/scene/component.h"
#include "game/economy/offers/offer_kind.h"
#include "game/economy/store/product.h"

namespace pondero {

class IAPOfferPopupBase;

// In the game scene: sets the offers up, and decides when the first-purchase offer is due.
class MyIAPOffersManager final : public Component {
 public:
  // At a level end, unless a popup is showing or a no-ads offer just was.
  static Task<> TryShowDefaultOffer();
  // At launch, unless a popup is showing.
  static Task<bool> TryShowFirstPurchaseOffer();
  // On the way home from a won level.
  static bool IsLevelEndOfferDue();
  static Task<bool> TryShowLevelEndOfferAsync();
  static Task<> OnWatchedInterstitialCountChanged(int count);

  // Empty for a kind whose popup is not in the screen table.
  static Task<Ref<IAPOfferPopupBase>> GetPopupAsync(OfferKind kind);

  // For the conditions of offers.
  static int BulbCount();
  static int ModOfLevel(int divisor);
  static int ModOfInterstitial(int divisor);
  static bool CheckStartLevel();
  static bool CheckDefaultOfferLevel();

  static ProductName ResolveFirstPurchaseVariant();
  // The first rung is only for those who have bought nothing.
  static bool IsFirstPurchaseOfferEligible(ProductName variant, int confirmedPurchaseCount);
  static bool CanShowFPO();
  // The shop keeps selling a rung once the popup has been seen.
  static bool IsFpoCardVisible(ProductName variant);
  static void StampFirstPurchaseOfferCooldown();
  // Until the game is closed.
  static void SuppressFirstPurchaseOfferForSession();
  static bool IsFirstPurchaseOfferSuppressed();
  static void ClearFirstPurchaseOfferSuppression();

  void OnCreate() override;
};

}  // namespace pondero
