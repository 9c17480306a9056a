#pragma once

#include "game/economy/store/my_iap_manager.h"
#include "game/economy/store/store_layer.h"

namespace pondero {

// Whether a product may be offered: nobody is sold the removal of ads twice.
struct IapOfferAvailability {
  static bool IsAvailable(ProductName product) {
    return IsAvailable(StoreLayer::DefinitionOf(product), MyIAPManager::IsAdsRemoved());
  }
  static bool IsAvailable(const std::optional<IapProductDefinition>& definition,
                          bool isAdsRemoved) {
    return definition && !(isAdsRemoved && definition->RemovesAds());
  }
  static bool ContainsItem(const IapProductDefinition& definition, PurchaseItemType type) {
    return definition.AmountOf(type).has_value();
  }
};

}  // namespace pondero
