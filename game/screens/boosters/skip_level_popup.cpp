/*
 * Sends a click on the skip button down one of two paths, chosen by _tutorialMode. As a question,
 * the popup spends a Skip booster and skips the stage, or opens the booster offer if none can be
 * spent. As a gift, it raises GiftClaimed and closes. The mode is set at each showing and cleared
 * when the tutorial stops.
 */
#include "game/screens/boosters/skip_level_popup.h"

#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/extras/tutorials/booster_tutorials.h"
#include "game/extras/tutorials/tutorial_target.h"
#include "game/level/level_manager.h"
#include "game/screens/boosters/booster_offer_popup.h"
#include "game/screens/boosters/booster_pack_flight.h"

namespace pondero {

REGISTER_COMPONENT(SkipLevelPopup);

void SkipLevelPopup::OnCreate() {
  PopupBase::OnCreate();
  On(skipButton->onClick, [this] { OnSkipButtonClicked(); });
  On(BoosterTutorials::SkipTutorialStopped, [this] { ApplyTutorialMode(false); });
  TutorialTarget::Attach(skipButton, BoosterTutorialIds::SkipConfirmTarget,
                         DisplayStateChangeAnimContainer);
}

void SkipLevelPopup::OnVisibilityChanged(bool isVisible) {
  if (isVisible) ApplyTutorialMode(BoosterTutorials::IsSkipTutorialRunning());
}

void SkipLevelPopup::ApplyTutorialMode(bool isOn) {
  _tutorialMode = isOn;
  for (const Ref<Object>& part : questionParts) part->SetActive(!isOn);
  for (const Ref<Object>& part : giftParts) part->SetActive(isOn);
  tutorialRewardIcon->SetActive(isOn);
}

void SkipLevelPopup::ClaimGift() {
  // The icon is hidden before the event, so listeners receive an object that no longer shows.
  tutorialRewardIcon->Hide();
  GiftClaimed(tutorialRewardIcon);
}

Task<> SkipLevelPopup::OnSkipButtonClicked() {
  try {
    if (!_tutorialMode) {
      co_await ConfirmAsync();
    } else if (BoosterTutorials::IsSkipTutorialRunning()) {
      ClaimGift();
      co_await SetActivationStateAsync(false);
    } else {
      // The card still looked like a gift although the tutorial is over. The click claims and
      // spends nothing, and only turns the card back into the question.
      ApplyTutorialMode(false);
    }
  } catch (const std::exception& error) {
    // The click handler does not await this task, so failures are logged here.
    Log::Error("OnSkipButtonClicked failed: {0}", error.what());
  }
}

Task<> SkipLevelPopup::ConfirmAsync() {
  if (GameServices::Get<BoosterStockManager>().TrySpend(BoosterType::Skip, kSource)) {
    co_await SetActivationStateAsync(false, true);
    co_await LevelManager::SkipStageAsync();
    co_return;
  }
  // After a purchase, onPurchased runs ConfirmAsync again. The pack is in stock by then, so
  // TrySpend can succeed and the skip goes ahead.
  co_await BoosterOffers::ShowAsync(
      {.booster = BoosterType::Skip,
       .source = kSource,
       .host = this,
       .reopenHost = [this] { return SetActivationStateAsync(true, true); },
       .onPurchased = [this] { return ConfirmAsync(); },
       .useTarget = [this] { return BoosterPackFlight::UseTarget(skipIcon, skipButton); }});
}

}  // namespace pondero
