/*
 * Gives the offer popups their texts and reports the first-purchase popup to analytics. The base
 * class translates the description when the popup appears, when its offer announces new configs,
 * or both, depending on two flags; subclasses replace only the text they need. Hiding a popup
 * destroys it, so its fields last for a single showing.
 */
#include "game/economy/offers/offer_popups.h"

#include "engine/base/seam.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/services/level_identity.h"
#include "game/economy/offers/first_purchase_offer.h"
#include "game/economy/offers/iap_offer_configs.h"
#include "game/economy/offers/my_iap_offers_manager.h"

namespace pondero {

REGISTER_COMPONENT(BuyAgainOffer1Popup);
REGISTER_COMPONENT(BuyAgainOffer2Popup);
REGISTER_COMPONENT(DoubleOfferPopup);
REGISTER_COMPONENT(ExclusiveOfferPopup);
REGISTER_COMPONENT(FirstPurchaseOffer1Popup);
REGISTER_COMPONENT(NoAdsOffer1Popup);
REGISTER_COMPONENT(NoAdsOffer2Popup);
REGISTER_COMPONENT(NoAdsOffer3Popup);
REGISTER_COMPONENT(NoAdsOfferRewardedPopup);
REGISTER_COMPONENT(StandardOfferPopup);

void IAPOfferPopupBase::OnCreate() {
  PopupBase::OnCreate();
  if (!localizeOnOfferSet) return;
  On(Offer()->OnOfferSet, [this](const OfferConfigs& configs) { OnOfferSet(configs); });
}

void IAPOfferPopupBase::OnVisibilityChanged(bool isVisible) {
  PopupBase::OnVisibilityChanged(isVisible);
  if (!isVisible) return Destroy(this);
  if (localizeOnShow) LocalizeDescription();
}

// localizeOnShow takes precedence: if both flags are set, the pack name and discount are not
// filled in. With only localizeOnOfferSet, a discount of 30 is passed as "30%".
std::string IAPOfferPopupBase::GetLocalizedDescription() const {
  if (localizeOnShow) return description.Get();
  if (!localizeOnOfferSet) return {};
  return description.Get(Localization::Find(_packNameKey), fmt::format("{}%", _discountPercentage));
}

void IAPOfferPopupBase::OnOfferSet(const OfferConfigs& configs) {
  // The fields start as an empty key and 0, so a first config with just those values triggers no
  // translation.
  if (configs.PackNameKey == _packNameKey && configs.DiscountPercentage == _discountPercentage) {
    return;
  }
  _packNameKey = configs.PackNameKey;
  _discountPercentage = configs.DiscountPercentage;
  LocalizeDescription();
}

void IAPOfferPopupBase::LocalizeDescription() {
  if (descriptionText) ShowTranslation(descriptionText, GetLocalizedDescription());
}

std::string DoubleOfferPopup::GetLocalizedDescription() const {
  // The 64-bit type keeps the doubling from overflowing an int: 2,000,000,000 bulbs become
  // 4,000,000,000. With 40 bulbs the text gets 40 and 80.
  const int64_t bulbs = MyIAPOffersManager::BulbCount();
  return description.Get(bulbs, 2 * bulbs);
}

std::string NoAdsOfferRewardedPopup::GetLocalizedDescription() const {
  return description.Get(IAPOfferConfigs::Config().noInterstitialTrialDuration);
}

void FirstPurchaseOffer1Popup::OnCreate() {
  IAPOfferPopupBase::OnCreate();
  // Separate from the base subscription, which depends on localizeOnOfferSet; the product is
  // recorded here whatever that flag says. An empty key leaves the title as it was.
  On(Offer()->OnOfferSet, [this](const OfferConfigs& configs) {
    _selectedProduct = configs.productName;
    if (!configs.PackNameKey.empty()) Localize(titleText, configs.PackNameKey);
  });
}

void FirstPurchaseOffer1Popup::OnVisibilityChanged(bool isVisible) {
  using namespace FirstPurchaseOfferAnalytics;
  IAPOfferPopupBase::OnVisibilityChanged(isVisible);
  const int levelNo = Seam<ICurrentLevel>().LevelNo();
  if (isVisible) {
    // The cooldown starts when the popup is seen, not when it is closed, and even if no product
    // was set.
    MyIAPOffersManager::StampFirstPurchaseOfferCooldown();
    // Remembers whether the showing was reported, so a closed event is sent only after a shown
    // one. Without a product neither is sent, and a repeated hide sends nothing more.
    _reportedShown = _selectedProduct != ProductName::None;
    if (_reportedShown) SendShown(_selectedProduct, PopupSurface, levelNo);
  } else if (std::exchange(_reportedShown, false)) {
    SendClosed(_selectedProduct, levelNo);
  }
}

}  // namespace pondero
