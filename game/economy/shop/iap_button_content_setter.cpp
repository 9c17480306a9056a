/*
 * Fills a shop button with the amounts, bundles and picture of the product that the purchase
 * handler beside it names. Each refresh looks the definition up again, so it follows both a
 * catalog that arrives late and a product that is swapped when ads are removed. The second
 * component only hides its object on that same event.
 */
#include "game/economy/shop/iap_button_content_setter.h"

#include "game/core/localization/localization_helper.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/economy/store/store_layer.h"

namespace pondero {

REGISTER_COMPONENT(IapButtonContentSetter);
REGISTER_COMPONENT(HideOnAdsRemoved);

void IapButtonContentSetter::OnCreate() {
  if (productNameOnRemoveAds != ProductName::None) {
    On(MyIAPManager::OnAdsRemoved, [this] {
      // The product is changed first, because Refresh() reads its name from the handler.
      Get<IapPurchaseButtonHandler>()->UpdateProduct(productNameOnRemoveAds);
      Refresh();
    });
  }
  // A shop opened before the catalog was there must not go on selling unnamed amounts.
  On(StoreLayer::OnInitialized, [this] { Refresh(); });
  Refresh();
}

void IapButtonContentSetter::Refresh() {
  const auto definition = StoreLayer::DefinitionOf(Get<IapPurchaseButtonHandler>()->productName);
  // Without a definition the button keeps what it already shows, until the store layer reports
  // that it is ready.
  if (!definition) return;
  UpdateAmountDisplays(*definition);
  UpdateRemoveAdsVisuals(*definition);
}

void IapButtonContentSetter::UpdateAmountDisplays(const IapProductDefinition& definition) {
  for (const auto& [type, label, prefix] : amountDisplays) {
    const std::optional<int> amount = definition.AmountOf(type);
    // A label whose item the product lacks keeps its text. With the prefix "x", an amount of 1500
    // reads "x1,500" in a culture that groups by commas.
    if (!amount || !label) continue;
    label->SetText(prefix + LocalizationHelper::CurrentCulture().FormatNumber(*amount));
  }
}

void IapButtonContentSetter::UpdateRemoveAdsVisuals(const IapProductDefinition& definition) {
  const bool removesAds = definition.RemovesAds();
  if (bundleWithRemoveAds) bundleWithRemoveAds->SetActive(removesAds);
  if (bundleWithoutRemoveAds) bundleWithoutRemoveAds->SetActive(!removesAds);
  const Picture& picture = removesAds ? spriteWithRemoveAds : spriteWithoutRemoveAds;
  if (itemImage && picture) itemImage->image = picture;
}

void HideOnAdsRemoved::OnCreate() {
  On(MyIAPManager::OnAdsRemoved, [this] { Hide(); });
}

}  // namespace pondero
