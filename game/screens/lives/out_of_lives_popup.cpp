/*
 * Runs the popup that refills lives by ad, bulbs or pack. InitializeAndShowAsync stores the
 * caller's actions, grants lives that are due and shows the popup only if lives are still needed.
 * Refresh then settles the prices and what the refill-one button does, and the button handlers act
 * on those stored values. Exits go through InvokeCallBackAsync, where _isExiting lets just the
 * first one run its callback, while _isPurchasing holds back closing and refilling during a store
 * purchase.
 */
#include "game/screens/lives/out_of_lives_popup.h"

#include "game/config/analytics/event_values.h"
#include "game/config/records/economy_configs.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/amount_text.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/lives/life_manager.h"
#include "game/economy/store/iap_offer_availability.h"
#include "game/economy/store/iap_offer_purchase_service.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/shop_trip.h"
#include "game/screens/popup_events.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {
namespace {

LifeManager& Lives() { return GameServices::Get<LifeManager>(); }
EconomyManager& Wallet() { return GameServices::Get<EconomyManager>(); }

}  // namespace

REGISTER_COMPONENT(OutOfLivesPopup);

// Keeps the packs in this order; the list may come back empty.
List<ProductName> OutOfLivesOfferSequence::ResolveVisibleOffers() {
  List<ProductName> offers{ProductName::Pack16, ProductName::Pack17};
  std::erase_if(offers,
                [](ProductName offer) { return !IapOfferAvailability::IsAvailable(offer); });
  return offers;
}

// A ready ad wins whatever the player owns. Without one, 5 bulbs at a price of 5 give Bulb, and 4
// bulbs give Shop.
OutOfLivesPopup::RefillOneAction OutOfLivesPopup::ResolveRefillOneAction(bool rewardedAdReady,
                                                                         int bulbCount, int price) {
  if (rewardedAdReady) return RefillOneAction::RewardedAd;
  return bulbCount < price ? RefillOneAction::Shop : RefillOneAction::Bulb;
}

bool OutOfLivesPopup::IsLifeNeedMet() {
  return Lives().IsLifeFull() || GameServices::Get<EternalLifeManager>().IsActive();
}

Task<> OutOfLivesPopup::ShowAsync(OutOfLivesActions actions, std::string source) {
  const auto popup = co_await UIManager::GetUIAsync<OutOfLivesPopup>();
  co_await popup->InitializeAndShowAsync(std::move(actions), std::move(source));
}

void OutOfLivesPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { Close(); });
  On(refillOneButton->onClick, [this] { RefillOne(); });
  On(refillAllButton->onClick, [this] { RefillAll(); });
  // The subscriptions outlive a single showing, so changes that come while the popup is hidden are
  // ignored. The refresh comes first, so the new count is drawn even if the popup then closes.
  const auto follow = [this] {
    if (!IsVisible()) return;
    Refresh();
    CloseIfLifeNeedMet();
  };
  On(Lives().OnLifeCountChanged, follow);
  On(GameServices::Get<EternalLifeManager>().OnStarted, follow);
}

Task<> OutOfLivesPopup::InitializeAndShowAsync(OutOfLivesActions actions, std::string source) {
  _actions = std::move(actions);
  _source = std::move(source);
  // The same popup is shown again after a shop trip, so the flags and the close button left by the
  // previous showing must be reset.
  _isPurchasing = _isExiting = false;
  closeButton->interactable = true;
  // Due lives are granted before the check, which may find that the popup is not needed at all. In
  // that case onRefill runs without the popup having appeared.
  Lives().GrantDueLives();
  if (CloseIfLifeNeedMet()) co_return;

  Refresh();
  offerCarousel->Initialize(OutOfLivesOfferSequence::ResolveVisibleOffers(),
                            [this](ProductName product) { OnOfferTapped(product); });
  co_await SetActivationStateAsync(true);
  // Lives can fill up while the popup is still appearing, so the need is checked once more.
  if (IsAlive()) CloseIfLifeNeedMet();
}

void OutOfLivesPopup::Refresh() {
  const int lifeCount = Lives().LifeCount();
  _mode = lifeCount > 0 ? Mode::NeedMoreLife : Mode::OutOfLives;
  Localize(titleText, _mode == Mode::OutOfLives ? outOfLivesTitle : needMoreLifeTitle);
  lifeCountText->SetText(std::to_string(lifeCount));

  // Both prices are kept in fields, so a tap charges the amount that was last drawn.
  _refillOnePrice = EconomyConfigs::Config().refillOneLifePrice;
  _refillOneAction = ResolveRefillOneAction(MyAdManager::IsRewardedAdReady(), Wallet().BulbCount(),
                                            _refillOnePrice);
  refillOnePriceText->SetText(TimesText(_refillOnePrice));
  freeItems->SetActive(_refillOneAction == RefillOneAction::RewardedAd);
  paidItems->SetActive(_refillOneAction != RefillOneAction::RewardedAd);

  _refillAllPrice = EconomyConfigs::Config().refillAllLivesPrice;
  // If the maximum were 5, a count of 2 would give 3 missing lives. The clamp keeps a count above
  // the maximum from giving a negative amount.
  const int missing = LifeManager::MAX_LIVES - std::clamp(lifeCount, 0, LifeManager::MAX_LIVES);
  refillAllAmountText->SetText(GainText(missing));
  refillAllPriceText->SetText(TimesText(_refillAllPrice));
}

bool OutOfLivesPopup::CloseIfLifeNeedMet() {
  // An exit already under way also counts as closed, so callers stop in either case.
  if (_isExiting) return true;
  if (!IsLifeNeedMet()) return false;
  InvokeCallBackAsync(_actions.onRefill);
  return true;
}

Task<> OutOfLivesPopup::InvokeCallBackAsync(AsyncFn<> callback) {
  // The flag is set before the first wait, so a second exit started during the hide animation ends
  // here without a callback.
  if (!IsAlive() || std::exchange(_isExiting, true)) co_return;
  if (IsVisible()) co_await SetActivationStateAsync(false);
  co_await callback();
}

void OutOfLivesPopup::Close() {
  // The back button comes through here as well, so it too is held back during a purchase.
  if (_isExiting || _isPurchasing) return;
  SendResult("close");
  InvokeCallBackAsync(_actions.onClose);
}

// Nobody pays for a life that has come back by itself meanwhile.
bool OutOfLivesPopup::MayRefill() {
  if (_isPurchasing || _isExiting) return false;
  Lives().GrantDueLives();
  return !CloseIfLifeNeedMet();
}

Task<> OutOfLivesPopup::RefillOne() {
  if (!MayRefill()) co_return;
  // Uses the action chosen by the last Refresh, so the tap does what the button showed.
  switch (_refillOneAction) {
    case RefillOneAction::Shop:
      co_await OpenShopAndReturnAsync("refill_shop");
      co_return;
    case RefillOneAction::Bulb:
      // If the bulbs cannot be spent, the popup stays open and no callback runs.
      if (!Wallet().SpendBulb(_refillOnePrice, "refill_life")) co_return;
      AddLife("bulb");
      break;
    case RefillOneAction::RewardedAd:
      co_await MyAdManager::ShowRewardedAdAsync(_source, [this](bool isEarned) {
        if (!isEarned) return;
        AddLife("ad");
        FirebaseConstants::SendRewardedEvent(_source, "refill_life");
      });
      break;
  }
  // When the new life fills the lives, the change event may already have started an exit with
  // onRefill; this call then does nothing.
  co_await InvokeCallBackAsync(_actions.onFree);
}

Task<> OutOfLivesPopup::RefillAll() {
  if (!MayRefill()) return {};
  // Too few bulbs lead to the shop, and the popup starts afresh after the trip.
  if (Wallet().BulbCount() < _refillAllPrice) return OpenShopAndReturnAsync("refill_all_shop");
  if (!Wallet().SpendBulb(_refillAllPrice, "refill_all_lives")) return {};
  if (Lives().RefillAllLives("bulb")) SendResult("refill_all_bulb");
  return InvokeCallBackAsync(_actions.onRefill);
}

void OutOfLivesPopup::AddLife(std::string_view source) {
  // The result is sent only if the life was really added, as "refill_bulb" or "refill_ad".
  if (Lives().AddLife(source)) SendResult(fmt::format("refill_{}", source));
}

Task<> OutOfLivesPopup::OpenShopAndReturnAsync(std::string result) {
  SendResult(result);
  co_await ShopTrip::GoAsync(this, ShopSource);
  // The fields are passed as copies and stored again, so the caller's actions survive the trip. If
  // lives were filled meanwhile, onRefill runs instead of a new showing.
  if (IsAlive()) co_await InitializeAndShowAsync(_actions, _source);
}

Task<> OutOfLivesPopup::OnOfferTapped(ProductName product) {
  // A second tap on an offer ends here while the first purchase is still running.
  if (std::exchange(_isPurchasing, true)) co_return;
  closeButton->interactable = false;
  SendResult("offer_tap", product);
  const bool isBought = co_await Global<IapOfferPurchaseService>().PurchaseAsync(product);
  if (!IsAlive()) co_return;
  _isPurchasing = false;
  SendResult(isBought ? "offer_purchased" : "offer_failed", product);
  // After a failed purchase the popup can be closed again. After a successful one the button stays
  // locked, because the popup is about to leave.
  closeButton->interactable = !isBought;
  // A pack that started eternal life may already have closed the popup through its event, which
  // makes this call a no-op.
  if (isBought) co_await InvokeCallBackAsync(_actions.onRefill);
}

void OutOfLivesPopup::SendResult(std::string_view result,
                                 std::optional<ProductName> product) const {
  // The mode is the one from the last Refresh; it is not worked out again here.
  EventParameters more{{"mode", _mode == Mode::OutOfLives ? "out_of_lives" : "need_more_life"},
                       {"source", EventValues::OrUnknown(_source)}};
  if (product) more.emplace_back("product_name", EnumName(*product));
  SendPopupResult("c_life_refill_popup", result, more);
}

}  // namespace pondero
