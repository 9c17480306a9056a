#pragma once

#include <functional>
#include <memory>

#include "engine/base/ref.h"
#include "game/economy/offers/offer_kind.h"
#include "game/economy/offers/offer_storage.h"
#include "game/economy/store/product.h"

namespace pondero {

class IAPOfferBase;
class IAPOfferRewardedBase;

// What the offers need of the game.
struct IAPOfferHooks {
  using Condition = std::function<bool()>;  // An empty one holds.

  std::shared_ptr<IIAPOfferStorage> storage;
  Condition conditionFunc;
  List<std::pair<OfferKind, Condition>> offerConditionDict;  // Tried in this order.
  AsyncFn<Ref<IAPOfferBase>(OfferKind)> loadFunc;            // Also shows the popup.
  AsyncFn<void(Ref<IAPOfferBase>)> closeFunc;
  std::function<bool()> isAdsRemoved;
  std::function<bool(ProductName)> isFirstPurchaseOfferPurchased;
  std::function<bool()> isRewardedAdReadyFunc;
  std::function<void(std::function<void()> onRewarded)> showRewardedAdAction;
  std::function<void(const std::string&)> logFirebaseEventAction;
  std::function<void()> playClickSFXAction;
  std::function<void(Ref<IAPOfferRewardedBase>)> gainRewardedOfferAction;
  std::map<PurchaseItemType, int> iapWalletItemIconIndexDict;
};

// Shows the first registered offer that is both wanted and allowed, and keeps the offers' records.
class IAPOffersManager {
 public:
  // Later calls are ignored.
  static Task<> Init(IAPOfferHooks hooks);
  static bool IsInitialized();

  // True once a popup is on screen. False at once while another request is under way.
  static Task<bool> ShowOffer(List<DesiredOffer> desiredTypes);

  // Without a storage, records are blank and changes are dropped.
  static OfferData DataOf(OfferKind kind);
  static void Store(OfferKind kind, const std::function<void(OfferData&)>& change);
  static bool IsShownBefore(OfferKind kind) { return DataOf(kind).IsShown; }
  static void SetShown(OfferKind kind);

  // Before Init these log an error and give the neutral answer.
  static Task<> Close(Ref<IAPOfferBase> offer);
  static bool IsAdsRemoved();
  static bool IsFirstPurchaseOfferPurchased(ProductName product);
  static bool IsRewardedAdReady();
  static void ShowRewardedAd(std::function<void()> onRewarded);
  static void LogFirebaseEvent(const std::string& name);
  static void PlayClickSFX();
  static void GainRewardedOffer(Ref<IAPOfferRewardedBase> offer);
  static std::string GetIconRichText(PurchaseItemType type);
};

}  // namespace pondero
