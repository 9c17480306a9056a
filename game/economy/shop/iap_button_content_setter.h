#pragma once

#include "engine/ui/image.h"
#include "game/economy/shop/iap_purchase_button_handler.h"

namespace pondero {

// Beside an IapPurchaseButtonHandler: shows what its product holds.
class IapButtonContentSetter final : public Component {
 public:
  struct AmountDisplay {
    PurchaseItemType ItemType = PurchaseItemType::None;
    OptionalRef<Label> AmountText;
    std::string Prefix;
    RECORD_FIELDS(ItemType, AmountText, Prefix)
  };

  List<AmountDisplay> amountDisplays;
  ProductName productNameOnRemoveAds = ProductName::None;  // Sold instead, once ads are removed.
  OptionalRef<Object> bundleWithRemoveAds, bundleWithoutRemoveAds;
  OptionalRef<Image> itemImage;
  Picture spriteWithRemoveAds, spriteWithoutRemoveAds;
  FIELDS(Component, amountDisplays, productNameOnRemoveAds, bundleWithRemoveAds,
         bundleWithoutRemoveAds, itemImage, spriteWithRemoveAds, spriteWithoutRemoveAds)

  void Refresh();
  void OnCreate() override;

 private:
  void UpdateAmountDisplays(const IapProductDefinition& definition);
  void UpdateRemoveAdsVisuals(const IapProductDefinition& definition);
};

// Hides its object for good once ads are removed.
class HideOnAdsRemoved final : public Component {
 public:
  void OnCreate() override;
};

}  // namespace pondero
