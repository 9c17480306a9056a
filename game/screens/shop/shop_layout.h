#pragma once

#include "game/core/localization/localized_string.h"
#include "game/core/ui/layout_base.h"
#include "game/economy/shop/iap_button_content_setter.h"
#include "game/screens/widgets/watch_rewarded_ad.h"

namespace pondero {

// What the first-purchase card shows for one rung of the ladder.
struct FpoCardVariant {
  ProductName product = ProductName::None;
  List<ProductName> oldProducts;
  LocalizedString title;
  RECORD_FIELDS(product, oldProducts, title)
};

// The shop. Its packs sell themselves; it looks after the first-purchase card and the free bulbs.
class ShopLayout final : public LayoutBase {
 public:
  // Ends when the shop is shown. The callback runs once, when the player has left it.
  static Task<> InitializeAndNavigateAsync(std::string source,
                                           AsyncFn<> onNavigatedToPrevious = {});

  Ref<Object> restorePurchaseButton;
  Ref<WatchRewardedAd> watchRewardedAd;
  Ref<Object> fpoContainer;
  Ref<IapPurchaseButtonHandler> fpoButton;
  Ref<IapButtonContentSetter> fpoContent;
  Ref<Label> fpoTitleText;
  List<FpoCardVariant> fpoCardVariants;
  FIELDS(LayoutBase, restorePurchaseButton, watchRewardedAd, fpoContainer, fpoButton, fpoContent,
         fpoTitleText, fpoCardVariants)

  void OnCreate() override;
  void OnStart() override;

 private:
  bool PausesTime() const override { return true; }
  void OnVisibilityChanged(bool isVisible) override;
  Task<> OnNavigatedToPrevious() override;
  void ApplyFpoVariant();
  const FpoCardVariant& VariantFor(ProductName product) const;
};

}  // namespace pondero
