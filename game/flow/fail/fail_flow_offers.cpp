/*
 * Picks two packs by whether ads are removed, then drops those that IapOfferAvailability does not
 * report as available.
 */
#include "game/flow/fail/fail_flow_offers.h"

#include "game/economy/store/iap_offer_availability.h"

namespace pondero::FailFlowOfferSequenceResolver {

List<ProductName> Resolve(bool isAdsRemoved) {
  if (isAdsRemoved) return {ProductName::Pack14, ProductName::Pack13};
  return {ProductName::Pack15, ProductName::Pack14};
}

List<ProductName> ResolveVisibleOffers(bool isAdsRemoved) {
  List<ProductName> products = Resolve(isAdsRemoved);
  // Erasing keeps the order of the rest; the list may end up empty.
  std::erase_if(products, [&](ProductName product) {
    return !IapOfferAvailability::IsAvailable(StoreLayer::DefinitionOf(product), isAdsRemoved);
  });
  return products;
}

}  // namespace pondero::FailFlowOfferSequenceResolver
