/*
 * Keeps one daily gift button in step with the manager: hidden, counting down or offering the
 * gift. While enabled it holds a timer need, which lets the manager's countdown run, and redraws
 * through ShowFor on gift state changes and ready ads; cooldown ticks only rewrite the timer text.
 */
#include "game/retention/daily_gift/daily_gift_button.h"

#include "game/retention/daily_gift/countdown_text.h"
#include "game/retention/daily_gift/daily_gift_manager.h"

namespace pondero {
namespace {

constexpr float kRise = 20;

}  // namespace

REGISTER_COMPONENT(DailyGiftButton);

void DailyGiftButton::OnCreate() {
  On(button->onClick, [this] { DailyGiftManager::ShowMenu(menuNo); });
}

void DailyGiftButton::OnEnable() {
  // Comes before ShowFor, because it may refresh a state that went stale while no countdown ran.
  DailyGiftManager::IncreaseTimerNeed();
  ShowFor(DailyGiftManager::GiftState());
  _state =
      On(DailyGiftManager::OnGiftStateChanged(), [this](DailyGiftState state) { ShowFor(state); });
  _cooldown = On(DailyGiftManager::OnCooldownChanged(), [this](TimeSpan time) {
    if (timerText && !isGameplayButton) timerText->SetPlainText(DailyGiftCountdownText(time));
  });
  _adReady =
      On(DailyGiftManager::OnRewardedAdReady(), [this] { ShowFor(DailyGiftManager::GiftState()); });
}

void DailyGiftButton::OnDisable() {
  StopReadyAnimation();
  DailyGiftManager::DecreaseTimerNeed();
  for (const Subscription& subscription : {_state, _cooldown, _adReady}) subscription.Cancel();
}

void DailyGiftButton::ShowFor(DailyGiftState state) {
  StopReadyAnimation();
  giftReadyImage->Hide();
  if (!isGameplayButton) {
    if (giftClaimedImage) giftClaimedImage->Hide();
    if (readyText) readyText->Hide();
    if (timerText) timerText->Hide();
  }
  // A gameplay button in cooldown falls through to the last branch and is hidden, and so is a
  // button whose gift is ready without a rewarded ad.
  if (state == DailyGiftState::Cooldown && !isGameplayButton) {
    if (timerText)
      timerText->SetPlainText(DailyGiftCountdownText(DailyGiftManager::CooldownRemainingTime()));
    button->Show();
    if (giftClaimedImage) giftClaimedImage->Show();
    if (timerText) timerText->Show();
    button->targetImage = giftClaimedImage;
  } else if (state == DailyGiftState::Ready && DailyGiftManager::IsRewardedAdReady()) {
    button->Show();
    giftReadyImage->Show();
    button->targetImage = giftReadyImage;
    if (isGameplayButton) {
      StartReadyAnimation();
    } else if (readyText) {
      readyText->Show();
    }
  } else {
    button->Hide();
  }
}

void DailyGiftButton::StartReadyAnimation() {
  const Ref<Object> image = giftReadyImage->GetObject();
  // A loop takes 2.8 seconds: 1 to squash, 0.5 to grow and rise, 0.1 of rest and 1.2 to fall,
  // while the scale settles in the first 0.5 of the fall. The moves are relative and cancel out,
  // +20 and -20, so loops do not drift.
  _readyAnimation = Sequence()
                        .Append(ScaleTo(image, Vec3{0.9f, 0.8f, 1}, 1))
                        .Append(ScaleTo(image, 1.1f, 0.5f).SetEase(Ease::OutSine))
                        .Join(LocalMoveBy(image, {0, kRise, 0}, 0.5f))
                        .Wait(0.1f)
                        .Append(ScaleTo(image, 1, 0.5f))
                        .Join(LocalMoveBy(image, {0, -kRise, 0}, 1.2f).SetEase(Ease::OutBounce))
                        .SetEase(Ease::Linear)
                        .SetDelay(2)
                        .SetLoops(kForever)
                        .SetReusable();
}

void DailyGiftButton::StopReadyAnimation() {
  // Rewinding first returns the image to its starting place and scale. Killed in mid-rise it would
  // stay there, and the next relative move would start too high.
  _readyAnimation.Rewind();
  _readyAnimation.Kill();
}

}  // namespace pondero
