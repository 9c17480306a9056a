/*
 * Offers a token refill for bulbs or for a rewarded ad, and passes a close or a paid refill on to
 * the callbacks given at opening. InitializeAndShowAsync resets what the last showing left behind
 * before it shows the popup. Closing takes two presses, the first of which only turns to the
 * second page. Both callbacks go through InvokeCallBackAsync, which hides the popup before it
 * calls them.
 */
#include "game/screens/popups/restore_zibbo_tokens_popup.h"

#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/amount_text.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/fail/fail_flow_config.h"
#include "game/flow/shop_trip.h"
#include "game/screens/popup_events.h"

namespace pondero {
namespace {

constexpr auto kSpendSource = "refill_token";

void SendResult(std::string_view result) { SendPopupResult("c_token_refill_popup", result); }

}  // namespace

REGISTER_COMPONENT(RestoreZibboTokensPopup);

void RestoreZibboTokensPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { OnCloseButtonClicked(); });
  On(restoreButton->onClick, [this] { OnRestoreButtonClicked(); });
  // The source is given as a function, so it is read when needed and follows the _source of the
  // current showing.
  freeButton->OnRewarded([this] { return _source; },
                         [this] {
                           SendResult("refill_ad");
                           FirebaseConstants::SendRewardedEvent(_source, kSpendSource);
                         });
}

Task<> RestoreZibboTokensPopup::InitializeAndShowAsync(AsyncFn<> onClose, AsyncFn<> onRestore,
                                                       std::string source) {
  _onClose = std::move(onClose);
  _onRestore = std::move(onRestore);
  _source = std::move(source);
  _closeCount = 0;
  _isExiting = false;
  ShowPage(false);
  // Start values for the second page, where the image fades in from 0 and grows from 0.5 to 1.
  lifeImage->SetAlpha(0);
  lifeImage->SetScale(0.5f);
  closeButton->SetScale(0.9f);

  const bool isEnglish = LocalizationHelper::IsCurrentLanguageEnglish();
  Rect::Of(restoreButton)->SetSize(isEnglish ? englishButtonSize : othersButtonSize);
  Rect::Of(freeButton)->SetSize(isEnglish ? englishButtonSize : othersButtonSize);
  for (const Ref<Object>& item : englishItems) item->SetActive(isEnglish);

  // Kept in a field so that the price on the button is also the price charged, even if the config
  // changes meanwhile.
  _restoreCost = FailFlowConfigs::Config().bulbContinueCost;
  restorePriceText->SetText(TimesText(_restoreCost));
  return SetActivationStateAsync(true);
}

void RestoreZibboTokensPopup::ShowPage(bool isSecond) {
  items1->SetActive(!isSecond);
  items2->SetActive(isSecond);
  lifeButtonHolder->SetActive(isSecond);
}

void RestoreZibboTokensPopup::OnCloseButtonClicked() {
  if (_isExiting) return;
  // The first press sees 0 and leaves 1, so it falls through to the page turn. The second sees 1
  // and closes.
  if (_closeCount++ > 0) {
    SendResult("close_2");
    InvokeCallBackAsync(_onClose);
    return;
  }
  SendResult("close_1");
  ShowPage(true);
  Fade(lifeImage, 1, 0.25f).SetUnscaled();
  ScaleTo(lifeImage, 1.f, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
  // Two yoyo loops make one pulse: from 0.9 up to 1 and back to 0.9.
  ScaleTo(closeButton, 1.f, 0.1f).SetLoops(2, LoopType::Yoyo).SetUnscaled();
}

Task<> RestoreZibboTokensPopup::OnRestoreButtonClicked() {
  if (_isExiting) return {};
  // The spending is itself the test. If it fails, no result is sent and _isExiting stays false, so
  // the popup still answers presses when it is reopened after the shop.
  if (!GameServices::Get<EconomyManager>().SpendBulb(_restoreCost, kSpendSource))
    return ShopTrip::GoAndReopenAsync(this, "token_refill_popup");
  SendResult("refill_bulb");
  return InvokeCallBackAsync(_onRestore);
}

Task<> RestoreZibboTokensPopup::InvokeCallBackAsync(AsyncFn<> callback) {
  // Set before the first await, so that a press on close or restore during the hide cannot pay
  // again or run a second callback.
  _isExiting = true;
  co_await SetActivationStateAsync(false);
  co_await callback();
}

}  // namespace pondero
