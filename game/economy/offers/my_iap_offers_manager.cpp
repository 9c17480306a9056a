/*
 * Connects IAPOffersManager to this game's store, ads, sound and analytics, and holds the rules
 * for when the first-purchase offer may appear. OnCreate hands over the callbacks; after that the
 * TryShow methods ask for categories of offers, and GetPopupAsync turns a kind into its popup,
 * both for showing and for hiding. Two flags in the global Session link calls made at different
 * times: one lets a no-ads offer hold back the next level-end offer, the other keeps the
 * first-purchase offer away until it is cleared.
 */
#include "game/economy/offers/my_iap_offers_manager.h"

#include "engine/audio/audio.h"
#include "engine/base/seam.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/economy_seams.h"
#include "game/economy/offers/first_purchase_offer.h"
#include "game/economy/offers/iap_offer_configs.h"
#include "game/economy/offers/iap_offers_manager.h"
#include "game/economy/offers/offer_popups.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/economy/store/store_layer.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {
namespace {

using Offers = MyIAPOffersManager;
using Resolver = FirstPurchaseOfferVariantResolver;
using enum OfferCategory;

constexpr OfferKind kFirstPurchaseOffer = OfferKind::FirstPurchaseOffer1;

// Held in memory only; nothing here writes these flags to storage.
struct Session {
  bool wasNoAdsOfferShown = false;
  bool isFirstPurchaseOfferSuppressed = false;
};

template <class Popup>
Task<Ref<IAPOfferPopupBase>> PopupFunc() {
  co_return co_await UIManager::GetUIAsync<Popup>();
}

// Gives the offer inside the popup, or null if there is no popup to show.
Task<Ref<IAPOfferBase>> ShowPopupAsync(OfferKind kind) {
  const Ref<IAPOfferPopupBase> popup = co_await Offers::GetPopupAsync(kind);
  if (!popup) {
    Log::Error("Popup is null!");
    co_return nullptr;
  }
  co_await popup->SetActivationStateAsync(true);
  // Tested again because a popup destroys itself when hidden, which can happen while the
  // activation is awaited.
  co_return popup ? popup->Offer() : nullptr;
}

// The popup is looked up again by the offer's kind, so no reference to it has to be kept between
// showing and hiding. The offer must not be null.
Task<> HidePopupAsync(Ref<IAPOfferBase> offer) {
  const Ref<IAPOfferPopupBase> popup = co_await Offers::GetPopupAsync(offer->kind);
  if (popup) co_await popup->SetActivationStateAsync(false);
}

// The callback is captured by value, so it outlives this call. An ad that ends without a reward
// leaves it uncalled.
void ShowRewardedAd(std::function<void()> onRewarded) {
  MyAdManager::ShowRewardedAdAsync("iap_offer", [onRewarded](bool isRewarded) {
    if (isRewarded) onRewarded();
  });
}

void GainRewardedOffer(const Ref<IAPOfferRewardedBase>& offer) {
  if (offer->kind == OfferKind::NoAdsOfferRewarded) MyAdManager::SetIsInterstitialRemoved(true);
}

// A divisor of zero or less gives 0 instead of dividing: 7 and 3 give 1, 7 and 0 give 0.
int Modulo(int value, int divisor) { return divisor > 0 ? value % divisor : 0; }

}  // namespace

REGISTER_COMPONENT(MyIAPOffersManager);

void Offers::OnCreate() {
  // Conditions such as IsAdsRemoved are passed as functions, not as results, so they can be asked
  // again after a purchase changes the answer. CanShowFPO is tied to the first-purchase kind
  // alone.
  IAPOffersManager::Init({
      .storage = std::make_shared<PlayerPrefsOfferStorage>(),
      .conditionFunc = StoreLayer::IsInitialized,
      .offerConditionDict = {{kFirstPurchaseOffer, CanShowFPO}},
      .loadFunc = &ShowPopupAsync,
      .closeFunc = &HidePopupAsync,
      .isAdsRemoved = MyIAPManager::IsAdsRemoved,
      .isFirstPurchaseOfferPurchased = MyIAPManager::IsFirstPurchaseOfferPurchased,
      .isRewardedAdReadyFunc = MyAdManager::IsRewardedAdReady,
      .showRewardedAdAction = ShowRewardedAd,
      .logFirebaseEventAction =
          [](const std::string& name) { FirebaseEventManager::SendEvent(name); },
      .playClickSFXAction = [] { Audio::Play(GameServices::Get<AudioManager>()->ClickSound); },
      .gainRewardedOfferAction = GainRewardedOffer,
      .iapWalletItemIconIndexDict = {{PurchaseItemType::RemoveAds, 0}, {PurchaseItemType::Bulb, 1}},
  });
}

Task<> Offers::TryShowDefaultOffer() {
  if (UIManager::ActivePopup()) co_return;
  // Reading the flag also clears it, so one no-ads offer costs one level-end offer. The popup
  // check above comes first; when it returns, the flag stays set for a later call.
  if (std::exchange(Global<Session>().wasNoAdsOfferShown, false)) co_return;
  co_await TryShowLevelEndOfferAsync();
}

Task<bool> Offers::TryShowFirstPurchaseOffer() {
  if (UIManager::ActivePopup()) return CompletedTask(false);
  return IAPOffersManager::ShowOffer({IIAPFirstPurchaseOffer});
}

// Both initialization checks must precede CanShowFPO, which reads the offer's stored record. Only
// the first-purchase offer is considered, so false does not rule out a default offer in
// TryShowLevelEndOfferAsync.
bool Offers::IsLevelEndOfferDue() {
  return IAPOffersManager::IsInitialized() && StoreLayer::IsInitialized() && CanShowFPO();
}

Task<bool> Offers::TryShowLevelEndOfferAsync() {
  return IAPOffersManager::ShowOffer({IIAPDefaultOffer, IIAPFirstPurchaseOffer});
}

Task<> Offers::OnWatchedInterstitialCountChanged(int) {
  if (Seam<IEconomyLevels>().CurrentLevelType() != LevelType::Main) co_return;
  const bool isShown = co_await IAPOffersManager::ShowOffer({IIAPNoAdsOffer});
  // Overwrites the flag in both directions: an attempt that shows nothing clears an earlier true.
  // Outside main levels the flag is left alone.
  Global<Session>().wasNoAdsOfferShown = isShown;
}

Task<Ref<IAPOfferPopupBase>> Offers::GetPopupAsync(OfferKind kind) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a newly added kind.
  switch (kind) {
    case OfferKind::BuyAgainOffer1:
      return PopupFunc<BuyAgainOffer1Popup>();
    case OfferKind::BuyAgainOffer2:
      return PopupFunc<BuyAgainOffer2Popup>();
    case OfferKind::DoubleOffer:
      return PopupFunc<DoubleOfferPopup>();
    case OfferKind::ExclusiveOffer:
      return PopupFunc<ExclusiveOfferPopup>();
    case OfferKind::StandardOffer:
      return PopupFunc<StandardOfferPopup>();
    case OfferKind::FirstPurchaseOffer1:
      return PopupFunc<FirstPurchaseOffer1Popup>();
    case OfferKind::NoAdsOffer1:
      return PopupFunc<NoAdsOffer1Popup>();
    case OfferKind::NoAdsOffer2:
      return PopupFunc<NoAdsOffer2Popup>();
    case OfferKind::NoAdsOffer3:
      return PopupFunc<NoAdsOffer3Popup>();
    case OfferKind::NoAdsOfferRewarded:
      return PopupFunc<NoAdsOfferRewardedPopup>();
  }
  return {};
}

int Offers::BulbCount() { return GameServices::Get<EconomyManager>().BulbCount(); }

int Offers::ModOfLevel(int divisor) { return Modulo(Seam<ICurrentLevel>().LevelNo(), divisor); }

int Offers::ModOfInterstitial(int divisor) {
  return Modulo(MyAdManager::WatchedInterstitialCount(), divisor);
}

// Counts completed levels, not the one being played: with a startLevel of 5, level 5 must have
// been finished.
bool Offers::CheckStartLevel() {
  return Seam<IEconomyLevels>().HighestCompletedLevelNo() >= IAPOfferConfigs::Config().startLevel;
}

bool Offers::CheckDefaultOfferLevel() {
  const IAPOfferConfig& config = IAPOfferConfigs::Config();
  // With a frequency of 5 and an offset of 2, levels 2, 7 and 12 match. An offset of 5 would never
  // match, as the remainders end at 4. A frequency of 0 makes the remainder 0, so an offset of 0
  // then matches at each level.
  return ModOfLevel(config.standardFrequency) == config.standardOffset;
}

ProductName Offers::ResolveFirstPurchaseVariant() {
  return Resolver::Resolve(MyIAPManager::IsFirstPurchaseOfferPurchased, [](ProductName rung) {
    return Resolver::IsRungOfferable(rung, MyIAPManager::IsAdsRemoved());
  });
}

// After one confirmed purchase the first rung is refused while the later rungs still pass. A
// product that is not on the ladder is refused whatever the count.
bool Offers::IsFirstPurchaseOfferEligible(ProductName variant, int confirmedPurchaseCount) {
  return Resolver::IsOnLadder(variant) &&
         (variant != Resolver::Ladder.front() || confirmedPurchaseCount == 0);
}

// The conditions run from left to right and stop at the first false, so the stored record is read
// last. A missing NextShowTime counts as 0, so an offer that was never stamped is not held back.
bool Offers::CanShowFPO() {
  return !IsFirstPurchaseOfferSuppressed() && IAPOfferConfigs::Config().isFPOActive &&
         CheckStartLevel() &&
         IsFirstPurchaseOfferEligible(ResolveFirstPurchaseVariant(),
                                      MyIAPManager::ConfirmedPurchaseCount()) &&
         DateTime::UtcNow().Ticks() >=
             IAPOffersManager::DataOf(kFirstPurchaseOffer).NextShowTime.value_or(0);
}

// Session suppression, start level and cooldown play no part here, so the card can stay visible
// while CanShowFPO is false.
bool Offers::IsFpoCardVisible(ProductName variant) {
  return IAPOfferConfigs::Config().isFPOActive &&
         IAPOffersManager::IsShownBefore(kFirstPurchaseOffer) && variant != ProductName::None;
}

void Offers::StampFirstPurchaseOfferCooldown() {
  // A remote value must not carry the date out of its range.
  constexpr int kLongestWaitDays = 365'000;
  // An interval of 3 sets the next show three days from now. A negative one becomes 0, which makes
  // the cooldown end at once.
  const int days = std::clamp(IAPOfferConfigs::Config().fpoDayInterval, 0, kLongestWaitDays);
  IAPOffersManager::Store(kFirstPurchaseOffer, [days](OfferData& data) {
    data.NextShowTime = DateTime::UtcNow().AddDays(days).Ticks();
  });
}

void Offers::SuppressFirstPurchaseOfferForSession() {
  Global<Session>().isFirstPurchaseOfferSuppressed = true;
}

bool Offers::IsFirstPurchaseOfferSuppressed() {
  return Global<Session>().isFirstPurchaseOfferSuppressed;
}

// Lifts only the session flag; a cooldown already stamped still applies.
void Offers::ClearFirstPurchaseOfferSuppression() {
  Global<Session>().isFirstPurchaseOfferSuppressed = false;
}

}  // namespace pondero
