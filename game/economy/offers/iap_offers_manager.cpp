/*
 * Stands between the offers and the game: Init takes the game's callbacks and storage, and the
 * offers reach them through the static calls here. ShowOffer picks a kind, has a hook load its
 * popup, opens it and records that it was shown. The hooks, the initialized flag and the busy flag
 * live in one global state object.
 */
#include "game/economy/offers/iap_offers_manager.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "game/economy/offers/iap_offer_base.h"

namespace pondero {
namespace {

struct OffersState {
  IAPOfferHooks hooks;
  bool isInitialized = false;
  bool isTryingToShow = false;
};

IAPOfferHooks& Hooks() { return Global<OffersState>().hooks; }

bool CheckInitialized() {
  if (!IAPOffersManager::IsInitialized()) Log::Error("IAPOffers --> not initialized yet!");
  return IAPOffersManager::IsInitialized();
}

template <class Hook, class... Args>
auto Forward(const Hook& hook, Args&&... args) {
  using Result = std::invoke_result_t<Hook, Args...>;
  // A call before Init, or a hook that was not set, gives a value-initialized result, such as
  // false for a bool hook. This also compiles for hooks that return nothing, since Result() is
  // then a void expression.
  return CheckInitialized() && hook ? hook(std::forward<Args>(args)...) : Result();
}

bool Holds(const IAPOfferHooks::Condition& condition) { return !condition || condition(); }

std::optional<OfferKind> Choose(const List<DesiredOffer>& desired) {
  if (!CheckInitialized() || !Holds(Hooks().conditionFunc)) return std::nullopt;
  // The order of registration decides, not the order of the wishes: if two kinds qualify, the
  // earlier entry wins. An entry can be asked for by its kind or by its category.
  for (const auto& [kind, condition] : Hooks().offerConditionDict) {
    if (Holds(condition) && (desired.Contains(kind) || desired.Contains(CategoryOf(kind)))) {
      return kind;
    }
  }
  return std::nullopt;
}

// Store does not wait for this task, so a failed save has to be caught and logged here. The
// pointer is taken by value to keep the storage alive while the save is suspended.
Task<> SaveAsync(std::shared_ptr<IIAPOfferStorage> storage) {
  try {
    co_await storage->SaveAsync();
  } catch (const std::exception& error) {
    Log::Error("Failed to save IAP offers data: {}", error.what());
  }
}

}  // namespace

Task<> IAPOffersManager::Init(IAPOfferHooks hooks) {
  if (IsInitialized()) co_return;
  // The storage goes in before the wait, so records can be reached while it is still loading; it
  // must not be null. The other hooks and the flag follow once InitAsync is done. If that throws,
  // the flag stays false and Init can be called again.
  Hooks().storage = hooks.storage;
  co_await hooks.storage->InitAsync();
  Hooks() = std::move(hooks);
  Global<OffersState>().isInitialized = true;
}

bool IAPOffersManager::IsInitialized() { return Global<OffersState>().isInitialized; }

Task<bool> IAPOffersManager::ShowOffer(List<DesiredOffer> desiredTypes) {
  // Comes before the ScopeExit on purpose: a request that is turned away returns before the guard
  // exists, so it cannot clear the flag of the one under way.
  if (std::exchange(Global<OffersState>().isTryingToShow, true)) co_return false;
  const ScopeExit done([] { Global<OffersState>().isTryingToShow = false; });
  const std::optional<OfferKind> kind = Choose(desiredTypes);
  if (!kind) co_return false;
  const Ref<IAPOfferBase> offer = co_await Hooks().loadFunc(*kind);
  if (!offer) co_return false;
  co_await offer->Open();
  SetShown(*kind);
  co_return true;
}

OfferData IAPOffersManager::DataOf(OfferKind kind) {
  const auto& storage = Hooks().storage;
  // Records are filed under the enumerator's name, so renaming an OfferKind cuts it off from its
  // stored record.
  return storage ? storage->TryGetOfferData(EnumName(kind)).value_or(OfferData{}) : OfferData{};
}

void IAPOffersManager::Store(OfferKind kind, const std::function<void(OfferData&)>& change) {
  if (const auto& storage = Hooks().storage) {
    change(storage->GetOrCreateOfferData(EnumName(kind)));
    SaveAsync(storage);
  }
}

void IAPOffersManager::SetShown(OfferKind kind) {
  // Skips the write, and the save that comes with it, when the record already says so.
  if (!IsShownBefore(kind)) Store(kind, [](OfferData& data) { data.IsShown = true; });
}

Task<> IAPOffersManager::Close(Ref<IAPOfferBase> offer) {
  return Forward(Hooks().closeFunc, offer);
}

bool IAPOffersManager::IsAdsRemoved() { return Forward(Hooks().isAdsRemoved); }

bool IAPOffersManager::IsFirstPurchaseOfferPurchased(ProductName product) {
  return Forward(Hooks().isFirstPurchaseOfferPurchased, product);
}

bool IAPOffersManager::IsRewardedAdReady() { return Forward(Hooks().isRewardedAdReadyFunc); }

void IAPOffersManager::ShowRewardedAd(std::function<void()> onRewarded) {
  Forward(Hooks().showRewardedAdAction, std::move(onRewarded));
}

void IAPOffersManager::LogFirebaseEvent(const std::string& name) {
  Forward(Hooks().logFirebaseEventAction, name);
}

void IAPOffersManager::PlayClickSFX() { Forward(Hooks().playClickSFXAction); }

void IAPOffersManager::GainRewardedOffer(Ref<IAPOfferRewardedBase> offer) {
  Forward(Hooks().gainRewardedOfferAction, offer);
}

std::string IAPOffersManager::GetIconRichText(PurchaseItemType type) {
  const auto& icons = Hooks().iapWalletItemIconIndexDict;
  if (!CheckInitialized() || !icons.contains(type)) return {};
  return fmt::format("<sprite=\"TarvoIAPOfferIcons\" index={}>", icons.at(type));
}

}  // namespace pondero
