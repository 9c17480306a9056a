/*
 * Decides which first-purchase offer a player is due, and sends the events for showing and closing
 * it. Resolve walks the ladder with two lookups that the caller supplies, so it keeps no purchase
 * state of its own.
 */
#include "game/economy/offers/first_purchase_offer.h"

#include "engine/base/log.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/economy/offers/iap_offer_configs.h"

namespace pondero {

bool FirstPurchaseOfferVariantResolver::IsRemotelyActive(ProductName product) {
  // Only FirstPurchaseOffer2 depends on the remote switch here; other products count as active.
  return product != ProductName::FirstPurchaseOffer2 || IAPOfferConfigs::Config().isFPO2Active;
}

ProductName FirstPurchaseOfferVariantResolver::Resolve(const Test& isBought,
                                                       const Test& isOfferable) {
  if (!isBought || !isOfferable) {
    Log::Error("FirstPurchaseOffer ladder was resolved without both lookups; offering nothing.");
    return ProductName::None;
  }
  size_t next = 0;
  for (size_t i = 0; i < Ladder.size(); ++i) {
    // The highest bought rung decides, even with a gap below it: if only FirstPurchaseOffer2 is
    // bought, next ends at 2, which is past the ladder, and the result is None.
    if (isBought(Ladder[i])) next = i + 1;
  }
  return next < Ladder.size() && isOfferable(Ladder[next]) ? Ladder[next] : ProductName::None;
}

void FirstPurchaseOfferAnalytics::SendShown(ProductName variant, std::string_view surface,
                                            int levelNo) {
  FirebaseEventManager::SendEvent(
      ShownEventName,
      {{"product_name", variant}, {"surface", surface}, {"level_no", EventValues::Level(levelNo)}});
}

void FirstPurchaseOfferAnalytics::SendClosed(ProductName variant, int levelNo) {
  FirebaseEventManager::SendEvent(
      ClosedEventName, {{"product_name", variant}, {"level_no", EventValues::Level(levelNo)}});
}

}  // namespace pondero
