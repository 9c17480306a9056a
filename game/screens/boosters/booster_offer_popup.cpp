/*
 * Sells a booster pack for bulbs, and turns to the shop when no pack is on sale or the bulbs do
 * not suffice. ShowAsync chooses between popup and shop; in the popup, a click on buy either
 * delivers the pack or makes a shop trip and then offers the pack again. The request and the terms
 * stored at each showing drive the later click, so InitializeAndShowAsync has to come before it.
 * After payment the stock is granted first, and BoosterPackFlight then handles the animation, the
 * closing and the host's next run.
 */
#include "game/screens/boosters/booster_offer_popup.h"

#include "engine/audio/audio.h"
#include "game/config/records/booster_configs.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/amount_text.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/boosters/booster_analytics.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/shop_trip.h"
#include "game/screens/boosters/booster_locks.h"
#include "game/screens/boosters/booster_pack_flight.h"
#include "game/screens/shop/shop_layout.h"

namespace pondero {

REGISTER_COMPONENT(BoosterOfferPopup);

Task<> BoosterOffers::ShowAsync(BoosterOfferRequest request) {
  const auto popup = co_await UIManager::GetUIAsync<BoosterOfferPopup>();
  // A price or pack size of 0 in the config takes the pack off sale, and the request then goes to
  // the shop just as it does when no popup is available.
  const bool canSell = popup && BoosterOfferPopup::CurrentTerms(request.booster).CanSell();
  BoosterAnalytics::SendOfferRequested(request.booster, request.source,
                                       canSell ? OfferDestination : ShopDestination);
  if (canSell) {
    co_await popup->InitializeAndShowAsync(std::move(request));
    co_return;
  }
  if (request.host) co_await request.host->SetActivationStateAsync(false, true);
  co_await ShopLayout::InitializeAndNavigateAsync(request.source);
}

BoosterOfferPopup::Terms BoosterOfferPopup::CurrentTerms(BoosterType booster) {
  const BoosterConfig& config = BoosterConfigs::Config();
  return {
      ForBooster(booster, config.hintPackPrice, config.superHintPackPrice, config.skipPackPrice),
      config.packSize};
}

void BoosterOfferPopup::OnCreate() {
  PopupBase::OnCreate();
  On(buyButton->onClick, [this] { OnBuyButtonClicked(); });
  rewardedRowButton->OnRewarded([] { return ShopSource; },
                                [this] {
                                  FirebaseConstants::SendRewardedEvent(
                                      ShopSource, BoosterIds::ToId(_request.booster));
                                });
  rewardedRowButton->SetVisibilityRule(
      [] { return BoosterConfigs::Config().offerRewardedRowEnabled; },
      [this](bool isShown) {
        DisplayStateChangeAnimContainer->SetAnchoredPosition({0, isShown ? CardLift : 0});
      });
}

Task<> BoosterOfferPopup::InitializeAndShowAsync(BoosterOfferRequest request) {
  _request = std::move(request);
  // The terms are fixed for this showing, so the price and size on the card are the ones charged
  // and granted even if the config changes while it is open.
  _terms = CurrentTerms(_request.booster);
  const BoosterOfferStyle style =
      ForBooster(_request.booster, hintStyle, superHintStyle, skipStyle);
  boosterImage->image = style.icon;
  // Fly disables this picture when a pack takes off, so a later showing has to turn it on again.
  boosterImage->SetEnabled(true);
  cardImage->color = style.cardColor;
  nameText->color = style.titleColor;
  Localize(nameText, style.name);
  Localize(descriptionText, style.description);
  packSizeText->SetText(GainText(_terms.packSize));
  priceText->SetText(TimesText(_terms.price));
  rewardedRowButton->Refresh();
  return SetActivationStateAsync(true);
}

void BoosterOfferPopup::OnVisibilityChanged(bool isVisible) {
  if (isVisible) buyButton->interactable = true;
}

// The button stays locked once the player has paid, until the popup is next shown.
Task<> BoosterOfferPopup::OnBuyButtonClicked() {
  // Reading and clearing the flag in one step makes a second click find false and leave, so one
  // showing cannot pay twice.
  if (!std::exchange(buyButton->interactable, false)) co_return;
  auto& wallet = GameServices::Get<EconomyManager>();
  const int balanceBefore = wallet.BulbCount();
  try {
    // With a price of 100 and 60 bulbs the comparison fails and SpendBulb is not called. A refused
    // spend leads to the shop in the same way.
    const bool isPaid = balanceBefore >= _terms.price && wallet.SpendBulb(_terms.price, ShopSource);
    co_await (isPaid ? DeliverAsync() : OpenShopAndReturnAsync());
  } catch (const std::exception& error) {
    // The exception may come from before or after the payment, so the balance tells which. If it
    // has dropped, the button stays locked to prevent a second charge; otherwise the player may
    // try again.
    const bool isCharged = wallet.BulbCount() < balanceBefore;
    Log::Error("{0} purchase failed for {1} at {2} (charged={3}): {4}", "BoosterOfferPopup",
               _request.booster, _terms.price, isCharged, error.what());
    // The popup can be destroyed during the awaits above, and its widgets must not be touched
    // after that.
    if (!IsAlive()) co_return;
    ForegroundDisabler()->SetEnabled(false);
    buyButton->interactable = !isCharged;
  }
}

Task<> BoosterOfferPopup::DeliverAsync() {
  const BoosterType booster = _request.booster;
  // Granting comes before the flight, the sound and the closing, so a failure in any of those
  // still leaves the player with the paid pack.
  GameServices::Get<BoosterStockManager>().Grant(booster, _terms.packSize, GrantSource);
  const auto pack = BoosterPackFlight::Fly(booster, _terms.packSize, boosterImage,
                                           BoosterPackFlight::ReadUseTarget(_request.useTarget));
  BoosterAnalytics::SendOfferPurchased(booster, _request.source, _terms.price, _terms.packSize);
  Audio::Play(PurchaseSound);
  return BoosterPackFlight::HideThenRerunAfterLandingAsync(
      pack, [this] { return SetActivationStateAsync(false); }, _request.host, _request.onPurchased);
}

Task<> BoosterOfferPopup::OpenShopAndReturnAsync() {
  // A local copy keeps the request intact across the shop trip, whatever happens to the member
  // meanwhile.
  const BoosterOfferRequest request = _request;
  if (request.host) co_await request.host->SetActivationStateAsync(false, true);
  co_await ShopTrip::GoAsync(this, ShopSource);
  if (!IsAlive()) co_return;
  try {
    co_await request.reopenHost();
    // The config may have changed during the trip, so the pack is offered again only if it is
    // still on sale. The new showing also unlocks the buy button.
    if (CurrentTerms(request.booster).CanSell()) co_await InitializeAndShowAsync(request);
  } catch (const std::exception& error) {
    Log::Error("{0} shop return failed for {1} from {2}: {3}", "BoosterOfferPopup", request.booster,
               request.source, error.what());
  }
}

}  // namespace pondero
