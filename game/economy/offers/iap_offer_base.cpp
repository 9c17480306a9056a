/*
 * Runs the offer inside a popup: each time it is enabled, it picks one OfferConfigs and fills in
 * the purchase button, picture and texts. The sequential list is tried first, led by a stored
 * index; when it yields nothing, the choice falls to the lists with and without ad removal.
 * Subclasses steer the choice through ChooseOfferConfigs and the display through SetConfigs.
 * Closing, rewarded ads and stored records go through IAPOffersManager.
 */
#include "game/economy/offers/iap_offer_base.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/core/localization/localization_helper.h"
#include "game/economy/offers/first_purchase_offer.h"
#include "game/economy/offers/iap_offers_manager.h"
#include "game/economy/store/store_layer.h"

namespace pondero {
namespace {

constexpr float kCloseButtonDelay = 2;
constexpr float kCloseButtonGrowth = 0.5f;

IapProductDefinition ProductOf(const OfferConfigs& configs) {
  return StoreLayer::DefinitionOf(configs.productName).value_or(IapProductDefinition{});
}

std::string PackContent(const IapProductDefinition& product) {
  std::vector<std::string> items;
  for (const auto& [type, amount] : product.purchaseItems) {
    // Removing ads has no amount to show, so that item is its icon alone. Items are joined with a
    // plus sign, as in "500<icon> + <icon>".
    const std::string count = type == PurchaseItemType::RemoveAds
                                  ? ""
                                  : LocalizationHelper::CurrentCulture().FormatNumber(amount);
    items.push_back(count + IAPOffersManager::GetIconRichText(type));
  }
  return Join(items, " + ");
}

}  // namespace

REGISTER_COMPONENT(IAPOfferBase);
REGISTER_COMPONENT(IAPOfferFPOBase);
REGISTER_COMPONENT(NoAdsOfferRewarded);

void IAPOfferBase::OnCreate() {
  // Inactive children are searched too. Without a handler the popup can still be closed, but
  // OnEnable picks no configs for it.
  _iapButtonHandler = GetInChildren<IapPurchaseButtonHandler>(Inactive::Include);
  if (_iapButtonHandler) On(_iapButtonHandler->GetOrAdd<Button>()->onClick, [this] { Close(); });
  On(closeButton->onClick, [this] { Close(); });
  // Kept because OnEnable shrinks the button to 0 and needs the size to grow it back to.
  _closeButtonInitScale = closeButton->Scale();
}

void IAPOfferBase::OnEnable() {
  // A tween left from an earlier showing could go on scaling the button, so it is ended before the
  // scale is reset.
  _closeButtonTween.Kill();
  closeButton->SetScale(0);
  _closeButtonTween = ScaleTo(closeButton, _closeButtonInitScale, kCloseButtonGrowth)
                          .SetDelay(kCloseButtonDelay)
                          .SetUnscaled();
  if (!_iapButtonHandler) return;
  std::optional<OfferConfigs> configs = TakeSequentialOfferConfigs();
  if (!configs) configs = SelectRandomOfferConfigs();
  if (!configs) return Log::Error("OfferConfigs is null!");
  SetConfigs(*configs);
}

Task<> IAPOfferBase::Close() {
  IAPOffersManager::PlayClickSFX();
  return IAPOffersManager::Close(this);
}

std::optional<OfferConfigs> IAPOfferBase::TakeSequentialOfferConfigs() {
  if (sequentialOfferConfigs.empty()) return std::nullopt;
  // The max turns a negative stored index into 0. With three entries and an index of 3, looping
  // wraps to entry 0 and stores 1; without looping, 3 is out of range, so nothing is taken and the
  // index stays put.
  int index = std::max(IAPOffersManager::DataOf(kind).SequentialOfferIndex, 0);
  if (loopSequentialOffers) index %= sequentialOfferConfigs.Count();
  if (!sequentialOfferConfigs.HasIndex(index)) return std::nullopt;
  IAPOffersManager::Store(kind, [&](OfferData& data) { data.SequentialOfferIndex = index + 1; });
  return sequentialOfferConfigs[index];
}

std::optional<OfferConfigs> IAPOfferBase::SelectRandomOfferConfigs() {
  List<OfferConfigs> candidates;
  // With checkAdsRemoved on, just one list is used: the one without ad removal if ads are already
  // gone, otherwise the one with it. With it off, isAdsRemoved is false and both lists are joined.
  const bool isAdsRemoved = checkAdsRemoved && IAPOffersManager::IsAdsRemoved();
  if (isAdsRemoved || !checkAdsRemoved) candidates = offerConfigsWithoutRemoveAds;
  if (!isAdsRemoved) std::ranges::copy(offerConfigsWithRemoveAds, std::back_inserter(candidates));
  if (candidates.empty()) return std::nullopt;
  return ChooseOfferConfigs(candidates);
}

OfferConfigs IAPOfferBase::ChooseOfferConfigs(const List<OfferConfigs>& candidates) {
  return Random::Pick(candidates);
}

void IAPOfferBase::SetConfigs(OfferConfigs configs) {
  _iapButtonHandler->UpdateProduct(configs.productName, configs.oldProductNames);
  if (offerImage && configs.OfferImage) offerImage->image = configs.OfferImage;
  if (packContentText) packContentText->SetText(PackContent(ProductOf(configs)));
  // Asked for after UpdateProduct has given the handler its product, and before OnOfferSet, so
  // that listeners get the percentage filled in.
  configs.DiscountPercentage = _iapButtonHandler->DiscountPercentage();
  OnOfferSet(configs);
}

OfferConfigs IAPOfferFPOBase::ChooseOfferConfigs(const List<OfferConfigs>& candidates) {
  using Resolver = FirstPurchaseOfferVariantResolver;
  const ProductName rung =
      Resolver::Resolve(IAPOffersManager::IsFirstPurchaseOfferPurchased, [](ProductName product) {
        return Resolver::IsRungOfferable(product, IAPOffersManager::IsAdsRemoved());
      });
  const auto match = std::ranges::find(candidates, rung, &OfferConfigs::productName);
  // Resolve may return None, or a rung that is not among the candidates; both fall through to the
  // first candidate. SelectRandomOfferConfigs has already turned away an empty list, so front() is
  // valid.
  if (match != candidates.end()) return *match;
  Log::Error("FirstPurchaseOffer1 has no OfferConfigs for {}; using the first candidate.", rung);
  return candidates.front();
}

void IAPOfferFPOBase::SetConfigs(OfferConfigs configs) {
  IAPOfferBase::SetConfigs(configs);
  const IapProductDefinition product = ProductOf(configs);
  const int bulbs = product.AmountOf(PurchaseItemType::Bulb).value_or(0);
  bulbAmountText->SetText(LocalizationHelper::CurrentCulture().FormatNumber(bulbs));
  if (removeAdsIndicator) removeAdsIndicator->SetActive(product.RemovesAds());
}

void IAPOfferRewardedBase::OnCreate() {
  IAPOfferBase::OnCreate();
  On(watchRewardedButton->onClick, [this] { Watch(); });
}

void IAPOfferRewardedBase::Watch() {
  // The popup may be gone by the time the callback runs, so it holds a Ref and tests it before
  // use.
  IAPOffersManager::ShowRewardedAd([offer = Ref<IAPOfferRewardedBase>(this)] {
    if (!offer) return;
    IAPOffersManager::LogFirebaseEvent("c_rewarded_" + offer->FirebaseEventPostfix());
    IAPOffersManager::GainRewardedOffer(offer);
    offer->Close();
  });
}

}  // namespace pondero
