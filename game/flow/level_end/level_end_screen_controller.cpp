/*
 * Runs the panel that follows a level. Initialize puts it back to its hidden, locked state, and
 * then SuccessStateAsync or FailStateAsync reveals one half and opens that half's buttons as its
 * last step. The reward buttons lead to the reward exit, which calls back into
 * BeginSuccessScreenExit and ReopenSuccessButtons to lock and unlock the success buttons around an
 * exit. The rating stays in memory until such an exit begins.
 */
#include "game/flow/level_end/level_end_screen_controller.h"

#include "engine/audio/audio.h"
#include "engine/runtime/window.h"
#include "game/config/records/cross_promo_configs.h"
#include "game/config/records/economy_configs.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/services/game_services.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/level/level_manager.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/pacing/ad_free_bindings.h"

namespace pondero {
namespace {

constexpr float kClapRaisedY = -50;
// One way only: the two yoyo loops take the clap up and back in two seconds.
constexpr float kClapSeconds = 1;
constexpr float kButtonRowSeconds = 0.4f;
constexpr float kFailStepSeconds = 0.5f;

// With a start of 10 and an interval of 5, levels 10, 15 and 20 match. The start test is needed
// because level 5 would match too: -5 % 5 is 0.
bool IsCrossPromoLevel(int levelNo) {
  const CrossPromoConfig& config = CrossPromoConfigs::Config();
  return levelNo >= config.startLevel && (levelNo - config.startLevel) % config.intervalLevels == 0;
}

}  // namespace

REGISTER_COMPONENT(LevelEndScreenController);

void LevelEndScreenController::OnCreate() {
  On(retryButton->onClick, [this] { OnRetryButtonClickedAsync(); });
  On(rewardPanel->BaseChosen, [this] { ChooseRewardAsync(&LevelEndRewardExit::ChooseBaseAsync); });
  On(rewardPanel->AdChosen, [this] { ChooseRewardAsync(&LevelEndRewardExit::ChooseAdAsync); });
  On(mainLikeButton->onClick, [this] { RateLevel(LikeStatus::Like, mainLikeButton); });
  On(mainDislikeButton->onClick, [this] { RateLevel(LikeStatus::Dislike, mainDislikeButton); });
  // An ad can finish loading while the win is already on screen, and the dimmed ad choice then has
  // to open.
  On(MyAdManager::RewardedAdLoaded, [this] {
    if (successItemsHolder->IsActiveSelf()) RefreshAdChoice();
  });
}

void LevelEndScreenController::Initialize(RetryRequestCallback retryCallback,
                                          FlowStopHostPtr stopHost) {
  _retryCallback = std::move(retryCallback);
  _stopHost = std::move(stopHost);
  // SetRoute must come after Initialize, which puts the route back to not returning home.
  _returnsHome = false;

  ShowEndText();
  failText->SetAlpha(0);
  retryButton->SetScale(0);
  mainTopButtons->SetScale(0);
  mainBottomButtons->SetScale(0);
  successItemsHolder->Hide();
  failItemsHolder->Hide();
  successButtonsCanvasGroup->interactable = false;
  removeAdsAttention->Stop();

  // Also takes the tint off the button chosen on the previous level. With both statuses at None,
  // leaving without a rating saves nothing.
  RateLevel(LikeStatus::None, nullptr);
  _savedLevelLikeStatus = LikeStatus::None;
  crossPromo->SetActive(!HidesCrossPromo() && IsCrossPromoLevel(LevelManager::CurrentLevelNo()));

  // Read once, so that what the buttons promise is what they pay.
  RewardExit().Reset();
  _baseRewardAmount = EconomyConfigs::Config().levelEndReward;
  _adRewardMultiplier = EconomyConfigs::Config().levelEndRewardMultiplier;
  rewardPanel->Show(_baseRewardAmount, _adRewardMultiplier);
  // Must follow the Reset: a claim left from the previous level would make the ad choice available
  // without an ad.
  RefreshAdChoice();
}

void LevelEndScreenController::ShowEndText() {
  std::string text = LocalizationHelper::GetLocalizedEndText(LevelManager::CurrentLevelID());
  if (text.empty()) text = Localized("level_end.default_text");
  ShowTranslation(successText, LocalizationHelper::CurrentCulture().ToUpper(text));
}

void LevelEndScreenController::PrepareSuccessState() {
  Window::RasterizeAhead(*successItemsHolder);
}

Task<> LevelEndScreenController::SuccessStateAsync(Task<> waitForClap) {
  clap->Hide();
  // Asked again because ad-free time or a purchase may have changed the answer since Initialize.
  // This can hide the promo but not bring it back.
  if (HidesCrossPromo()) crossPromo->Hide();
  successItemsHolder->Show();
  co_await waitForClap;

  Audio::Play(GameServices::Get<AudioManager>()->ApplauseSound);
  clap->Show();
  confetti->Play();
  co_await AnchoredMoveY(clap, kClapRaisedY, kClapSeconds)
      .SetEase(Ease::OutBack)
      .SetLoops(2, LoopType::Yoyo);
  clap->Hide();

  co_await ScaleTo(mainBottomButtons, 1, kButtonRowSeconds).SetEase(Ease::OutBack);
  co_await ScaleTo(mainTopButtons, 1, kButtonRowSeconds).SetEase(Ease::OutBack);
  ReopenSuccessButtons();
  // The panel may have been hidden during the animations above.
  if (successItemsHolder->IsActiveSelf()) removeAdsAttention->Play();
}

// The retry button stays hidden and locked until the text has faded in and ready has completed, so
// a retry can't start before the caller allows it.
Task<> LevelEndScreenController::FailStateAsync(Task<> ready) {
  failItemsHolder->Show();
  retryButton->Hide();
  retryButton->interactable = false;
  co_await Fade(failText, 1, kFailStepSeconds);
  co_await ready;
  if (!IsAlive()) co_return;
  retryButton->Show();
  co_await ScaleTo(retryButton, 1, kFailStepSeconds).SetEase(Ease::OutBack);
  retryButton->interactable = true;
}

bool LevelEndScreenController::HidesCrossPromo() {
  return AdFreeLevelState::HidesLevelPromos(MyIAPManager::IsAdsRemoved(),
                                            GameServices::Get<AdFreeManager>().IsActive());
}

// Once a reward is claimed, the ad button leads on without an ad.
void LevelEndScreenController::RefreshAdChoice() {
  rewardPanel->SetAdChoiceAvailable(RewardExit().IsClaimed() || MyAdManager::IsRewardedAdReady());
}

// The old button turns white before the new one is tinted, so pressing the same button twice
// leaves it tinted.
void LevelEndScreenController::RateLevel(LikeStatus status, const Ref<Button>& button) {
  _levelLikeStatus = status;
  if (_selectedRateButton) _selectedRateButton->TargetImage()->color = Color::White();
  _selectedRateButton = button;
  if (button) button->TargetImage()->color = rateButtonSelectedColor;
}

void LevelEndScreenController::BeginSuccessScreenExit() {
  successButtonsCanvasGroup->interactable = false;
  // Saves only a changed rating. If Like was saved and the exit failed, a second exit with Like
  // writes nothing, while one with Dislike saves again.
  if (std::exchange(_savedLevelLikeStatus, _levelLikeStatus) != _levelLikeStatus)
    LevelManager::SetLevelLikeStatus(_levelLikeStatus);
}

void LevelEndScreenController::ReopenSuccessButtons() {
  // This is reached after awaits, when the canvas group may already be gone.
  if (!successButtonsCanvasGroup) return;
  // The ad may have been used up or the reward claimed while the buttons were locked.
  RefreshAdChoice();
  successButtonsCanvasGroup->interactable = true;
}

}  // namespace pondero
