#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "game/economy/store/product.h"

namespace pondero {

// The first-purchase offer is a ladder: each rung is offered once the one below has been bought.
class FirstPurchaseOfferVariantResolver {
 public:
  using Test = std::function<bool(ProductName)>;

  static constexpr std::array Ladder{ProductName::FirstPurchaseOffer1,
                                     ProductName::FirstPurchaseOffer2};

  static bool IsOnLadder(ProductName product) { return std::ranges::count(Ladder, product) > 0; }
  static bool GrantsRemoveAds(ProductName product) {
    return product == ProductName::FirstPurchaseOffer2;
  }
  static bool IsRemotelyActive(ProductName product);
  static bool IsRungOfferable(ProductName product, bool isAdsRemoved) {
    return IsRemotelyActive(product) && !(isAdsRemoved && GrantsRemoveAds(product));
  }
  // The rung above the highest that is bought, if it may be offered; otherwise None.
  static ProductName Resolve(const Test& isBought, const Test& isOfferable);
};

namespace FirstPurchaseOfferAnalytics {

inline constexpr std::string_view ShownEventName = "c_fpo_offer_shown";
inline constexpr std::string_view ClosedEventName = "c_fpo_offer_closed";
inline constexpr std::string_view PopupSurface = "popup";
inline constexpr std::string_view ShopSurface = "shop";

void SendShown(ProductName variant, std::string_view surface, int levelNo);
void SendClosed(ProductName variant, int levelNo);

}  // namespace FirstPurchaseOfferAnalytics
}  // namespace pondero
