/*
 * Shows the days of the streak and lets the player claim today's gift, plain or after a rewarded
 * ad. Initialize redraws the whole menu for a gift state, on enabling and on each state change;
 * ticks and ad events touch only their own parts. A claim goes to the manager, whose state event
 * normally brings the menu to its cooldown look.
 */
#include "game/retention/daily_gift/daily_gift_menu.h"

#include "engine/async/after.h"
#include "engine/base/log.h"
#include "game/core/localization/amount_text.h"
#include "game/retention/daily_gift/countdown_text.h"
#include "game/retention/daily_gift/daily_gift_manager.h"
#include "game/retention/daily_gift/daily_gift_view.h"

namespace pondero {

REGISTER_COMPONENT(DailyGiftMenu);

void DailyGiftMenu::OnCreate() {
  if (closeButton) On(closeButton->onClick, [this] { Close(); });
  On(continueButton->onClick, [this] { Close(); });
  On(defaultClaimButton->onClick, [this] { Claim(false); });
  On(rewardedClaimButton->onClick, [this] { ClaimRewarded(); });
  // The order found here is the order of days: SetDayViews gives the first view day 1. Inactive
  // views count too, as the total must match the number of gifts.
  _views = GetObject()->GetAllInChildren<DailyGiftView>(Inactive::Include);
}

void DailyGiftMenu::OnEnable() {
  DailyGiftManager::IncreaseTimerNeed();
  Initialize(DailyGiftManager::GiftState());
  _state = On(DailyGiftManager::OnGiftStateChanged(),
              [this](DailyGiftState state) { Initialize(state); });
  _cooldown = On(DailyGiftManager::OnCooldownChanged(),
                 [this](TimeSpan time) { timerText->SetPlainText(DailyGiftCountdownText(time)); });
  _adReady = On(DailyGiftManager::OnRewardedAdReady(), [this] { RefreshRewardedClaim(); });
}

void DailyGiftMenu::OnDisable() {
  DailyGiftManager::DecreaseTimerNeed();
  for (const Subscription& subscription : {_state, _cooldown, _adReady}) subscription.Cancel();
}

void DailyGiftMenu::OnFocus(bool hasFocus) {
  // OnRewardedAdReady tells only of an ad becoming ready, so readiness is read anew here in case
  // it was lost.
  if (hasFocus) RefreshRewardedClaim();
}

Task<> DailyGiftMenu::Close() {
  DailyGiftManager::PlayClickSFX();
  co_await DailyGiftManager::HideMenu(menuNo);
}

void DailyGiftMenu::Initialize(DailyGiftState state) {
  SetDayViews();
  // Starts from a menu with nothing to claim, which is also what NotInitialized shows; the
  // branches below add to it.
  claimText->Hide();
  defaultClaimButton->Hide();
  rewardedClaimButton->Hide();
  continueButton->Show();
  timerText->Hide();
  if (state == DailyGiftState::Cooldown) {
    timerText->SetPlainText(DailyGiftCountdownText(DailyGiftManager::CooldownRemainingTime()));
    timerText->Show();
  } else if (state == DailyGiftState::Ready) {
    const std::optional<DailyGiftData> gift = DailyGiftManager::CurrentGiftData();
    rewardedClaimAmountText->SetPlainText(GainText(gift ? gift->RewardedCoinAmount : 0));
    claimText->Show();
    defaultClaimButton->Show();
    rewardedClaimButton->Show();
    continueButton->Hide();
    RefreshRewardedClaim();
  }
}

void DailyGiftMenu::SetDayViews() {
  if (DailyGiftManager::TotalGiftCount() != _views.Count()) {
    Log::Error("Total gift count is not equal to daily gift views count!");
    return;
  }
  for (int i = 0; i < _views.Count(); ++i) _views[i]->SetView(i + 1);
}

void DailyGiftMenu::RefreshRewardedClaim() {
  const bool isReady = DailyGiftManager::IsRewardedAdReady();
  rewardedClaimGroup->alpha = isReady ? 1 : UNAVAILABLE_REWARDED_ALPHA;
  rewardedClaimGroup->interactable = isReady;
}

Ref<Rect> DailyGiftMenu::ClaimedGiftRect() const {
  // The count of claimed gifts is also the index of the next view: with 2 claimed, _views[2] is
  // day 3. Once all are claimed there is no such view.
  const int position = DailyGiftManager::ClaimedGiftCount();
  if (DailyGiftManager::TotalGiftCount() != _views.Count() || position >= _views.Count())
    return nullptr;
  return _views[position]->GiftRect();
}

void DailyGiftMenu::Claim(bool isRewarded) {
  // Read before ClaimGift, which raises the count and would move this to tomorrow's view.
  const Ref<Rect> source = ClaimedGiftRect();
  defaultClaimButton->Hide();
  rewardedClaimButton->Hide();
  continueButton->Show();
  DailyGiftManager::ClaimGift(isRewarded, source);
  // If the delivery was refused, the state did not change and no event came, so the claim buttons
  // hidden above are brought back here.
  if (DailyGiftManager::GiftState() == DailyGiftState::Ready) Initialize(DailyGiftState::Ready);
}

void DailyGiftMenu::ClaimRewarded() {
  // The ad may have gone since the button was last drawn; then only its look is updated.
  if (!DailyGiftManager::IsRewardedAdReady()) return RefreshRewardedClaim();
  // The ad ends later, when the menu may be gone, so the callback is tied to the menu's life.
  DailyGiftManager::ShowRewardedAd(WhileAlive(*this, [this] { Claim(true); }));
}

}  // namespace pondero
