#pragma once

#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/economy/offers/iap_offer_base.h"

namespace pondero {

// The popup around an offer. It is destroyed when hidden, so each showing starts afresh.
class IAPOfferPopupBase : public PopupBase {
 public:
  bool localizeOnShow = true;
  bool localizeOnOfferSet = false;  // The description then gets the pack's name and its discount.
  OptionalRef<Label> descriptionText;
  LocalizedString description;
  FIELDS(PopupBase, localizeOnShow, localizeOnOfferSet, descriptionText, description)

  Ref<IAPOfferBase> Offer() const { return GetInChildren<IAPOfferBase>(Inactive::Include); }

  void OnCreate() override;
  void OnBackButtonSignalReceived() override { Offer()->Close(); }

 protected:
  void OnVisibilityChanged(bool isVisible) override;
  virtual std::string GetLocalizedDescription() const;

 private:
  void OnOfferSet(const OfferConfigs& configs);
  void LocalizeDescription();

  std::string _packNameKey;
  int _discountPercentage = 0;
};

// The UI manager finds a screen by its class, so each kind has one.
class BuyAgainOffer1Popup final : public IAPOfferPopupBase {};
class BuyAgainOffer2Popup final : public IAPOfferPopupBase {};
class ExclusiveOfferPopup final : public IAPOfferPopupBase {};
class StandardOfferPopup final : public IAPOfferPopupBase {};
class NoAdsOffer1Popup final : public IAPOfferPopupBase {};
class NoAdsOffer2Popup final : public IAPOfferPopupBase {};
class NoAdsOffer3Popup final : public IAPOfferPopupBase {};

class DoubleOfferPopup final : public IAPOfferPopupBase {
  std::string GetLocalizedDescription() const override;
};

class NoAdsOfferRewardedPopup final : public IAPOfferPopupBase {
  std::string GetLocalizedDescription() const override;
};

class FirstPurchaseOffer1Popup final : public IAPOfferPopupBase {
 public:
  Ref<Label> titleText;  // Follows the pack name of the rung shown.
  FIELDS(IAPOfferPopupBase, titleText)

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;

  ProductName _selectedProduct = ProductName::None;
  bool _reportedShown = false;
};

}  // namespace pondero
