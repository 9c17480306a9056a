/*
 * Presents the gift and pays it on claim. ShowAsync prepares the popup before it becomes visible
 * and starts the animation afterwards; claiming finishes the animation, credits the bulbs and
 * closes. The home screen is held while the bulbs fly.
 */
#include "game/flow/gift/level_gift_popup.h"

#include <cmath>

#include "engine/base/scope_exit.h"
#include "game/core/localization/amount_text.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/flow_seams.h"
#include "game/flow/gift/level_gift.h"
#include "game/flow/stops/flow_stop.h"

namespace pondero {
namespace {

// So that the stop's next step does not open over the flying bulbs.
Task<> HoldHomeUntilLandedAsync(Task<> landing) {
  Disposable hold = FlowStop::HoldHome();
  // Releases the hold even if the flight ends with an exception.
  const ScopeExit release([&] { hold.Dispose(); });
  co_await landing;
}

}  // namespace

REGISTER_COMPONENT(LevelGiftPopup);

void LevelGiftPopup::OnCreate() {
  PopupBase::OnCreate();
  On(claimButton->onClick, [this] { OnClaimClicked(); });
}

Task<bool> LevelGiftPopup::ShowAsync(CancellationToken token) {
  // Read once, so the amount counted up is also the amount claimed, even if the config changes
  // meanwhile.
  const int amount = LevelGift::Service().OfferedAmount();
  const Ref<LevelGiftPopup> popup = co_await UIManager::GetUIAsync<LevelGiftPopup>();
  if (!popup || token.IsCancelled()) co_return false;
  popup->Prepare(amount);
  co_await popup->SetActivationStateAsync(true);
  popup->PlayOpening();
  co_return true;
}

void LevelGiftPopup::OnVisibilityChanged(bool isVisible) {
  if (!isVisible) StopOpening(false);
}

void LevelGiftPopup::Prepare(int amount) {
  // The popup may have been shown before, so tweens left from that time must not write over the
  // values set here.
  StopOpening(false);
  _amount = amount;
  claimButton->interactable = true;
  hero->SetScale(HERO_START_SCALE);
  WriteAmount(0);
}

void LevelGiftPopup::PlayOpening() {
  _heroPop = ScaleTo(hero, 1, HERO_POP_SECONDS).SetEase(Ease::OutBack).SetUnscaled();
  // The share runs from 0 to 1: for a gift of 500, a share of 0.5 writes 250.
  _countUp = TweenValue(0.f, 1.f, COUNT_UP_SECONDS, [this](float share) {
               WriteAmount(static_cast<int>(std::lround(double{share} * _amount)));
             }).SetUnscaled();
}

void LevelGiftPopup::StopOpening(bool complete) {
  // Completing jumps to the final scale and amount; killing leaves both where they are.
  for (const Tween& tween : {_heroPop, _countUp}) complete ? tween.Complete() : tween.Kill();
}

void LevelGiftPopup::WriteAmount(int value) { ShowTranslation(amountText, GainText(value)); }

Task<> LevelGiftPopup::OnClaimClicked() {
  // Blocks a second click while the popup is closing; Prepare enables the button again.
  claimButton->interactable = false;
  StopOpening(true);
  Guarded([this] {
    // The bulbs fly only if the claim was paid. The flight is not awaited, so the popup closes
    // without waiting for the landing, and it closes after a refused claim too.
    if (LevelGift::Service().Claim(_amount))
      HoldHomeUntilLandedAsync(Seam<IBulbFlights>().FlyFrom(hero, _amount));
  });
  co_await SetActivationStateAsync(false);
}

}  // namespace pondero
