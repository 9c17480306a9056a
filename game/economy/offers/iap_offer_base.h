#pragma once

#include "engine/ui/button.h"
#include "engine/ui/ui_tweening.h"
#include "game/economy/offers/offer_kind.h"
#include "game/economy/shop/iap_purchase_button_handler.h"

namespace pondero {

// One way to fill an offer's popup.
struct OfferConfigs {
  ProductName productName = ProductName::None;
  List<ProductName> oldProductNames;
  std::string PackNameKey;
  Picture OfferImage;
  RECORD_FIELDS(productName, oldProductNames, PackNameKey, OfferImage)

  int DiscountPercentage = 0;  // Known once it is applied.
};

// The offer inside a popup: each time it is shown it picks what to sell, and fills the popup in.
// Most kinds need no more than this class.
class IAPOfferBase : public UiActor {
 public:
  LatchedEvent<const OfferConfigs&> OnOfferSet;

  OfferKind kind = OfferKind::StandardOffer;
  Ref<Button> closeButton;
  OptionalRef<Image> offerImage;
  OptionalRef<Label> packContentText;
  // One a showing, across launches. After the last, the two lists below take over.
  List<OfferConfigs> sequentialOfferConfigs;
  bool loopSequentialOffers = false;
  List<OfferConfigs> offerConfigsWithRemoveAds, offerConfigsWithoutRemoveAds;
  bool checkAdsRemoved = true;  // Chooses between the two lists, rather than joining them.
  FIELDS(UiActor, kind, closeButton, offerImage, packContentText, sequentialOfferConfigs,
         loopSequentialOffers, offerConfigsWithRemoveAds, offerConfigsWithoutRemoveAds,
         checkAdsRemoved)

  virtual Task<> Open() { return {}; }
  virtual Task<> Close();

  void OnCreate() override;
  void OnEnable() override;

 protected:
  virtual OfferConfigs ChooseOfferConfigs(const List<OfferConfigs>& candidates);
  virtual void SetConfigs(OfferConfigs configs);

 private:
  std::optional<OfferConfigs> TakeSequentialOfferConfigs();
  std::optional<OfferConfigs> SelectRandomOfferConfigs();

  Ref<IapPurchaseButtonHandler> _iapButtonHandler;
  Vec3 _closeButtonInitScale;
  Tween _closeButtonTween;
};

// Sells the rung of the first-purchase ladder that is due.
class IAPOfferFPOBase final : public IAPOfferBase {
 public:
  IAPOfferFPOBase() { kind = OfferKind::FirstPurchaseOffer1; }

  Ref<Label> bulbAmountText;
  OptionalRef<Object> removeAdsIndicator;  // Shown only when the product also removes ads.
  FIELDS(IAPOfferBase, bulbAmountText, removeAdsIndicator)

 protected:
  OfferConfigs ChooseOfferConfigs(const List<OfferConfigs>& candidates) override;
  void SetConfigs(OfferConfigs configs) override;
};

// An offer that can also be had for watching an ad.
class IAPOfferRewardedBase : public IAPOfferBase {
 public:
  Ref<Button> watchRewardedButton;
  FIELDS(IAPOfferBase, watchRewardedButton)

  virtual std::string FirebaseEventPostfix() const = 0;
  void OnCreate() override;

 private:
  void Watch();
};

class NoAdsOfferRewarded final : public IAPOfferRewardedBase {
 public:
  NoAdsOfferRewarded() { kind = OfferKind::NoAdsOfferRewarded; }
  std::string FirebaseEventPostfix() const override { return "noAdsOffer"; }
};

}  // namespace pondero
