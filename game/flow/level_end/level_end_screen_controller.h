#pragma once

#include <memory>

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweening.h"
#include "game/core/animation/attention_wiggle.h"
#include "game/flow/level_end/reward_exit.h"
#include "game/flow/level_end/reward_panel.h"
#include "game/flow/stops/flow_stop_host.h"
#include "game/level/progress/level_supplier.h"

namespace pondero {

// The panel of the gameplay layout that follows a level: applause, a rating and the reward after a
// win, a retry after a loss. Every way off it goes through the level exit.
class LevelEndScreenController final : public UiActor {
 public:
  using RetryRequestCallback = AsyncFn<>;

  static constexpr auto AD_SOURCE = "multiplier";
  static constexpr float LEVEL_END_FLIGHT_LIMIT_SECONDS = 3;

  Ref<Object> successItemsHolder, failItemsHolder;
  Ref<Label> successText, failText;
  Ref<Button> retryButton, mainLikeButton, mainDislikeButton;
  Ref<Rect> clap;
  Ref<ParticleSystem> confetti;
  Color rateButtonSelectedColor;
  Ref<CanvasGroup> successButtonsCanvasGroup;
  Ref<Object> mainTopButtons, mainBottomButtons, crossPromo;
  Ref<LevelEndRewardPanel> rewardPanel;
  Ref<AttentionWiggle> removeAdsAttention;
  FIELDS(UiActor, successItemsHolder, failItemsHolder, successText, failText, retryButton,
         mainLikeButton, mainDislikeButton, clap, confetti, rateButtonSelectedColor,
         successButtonsCanvasGroup, mainTopButtons, mainBottomButtons, crossPromo, rewardPanel,
         removeAdsAttention)

  // Hides it, ready for the level that is starting.
  void Initialize(RetryRequestCallback retryCallback, FlowStopHostPtr stopHost);
  void SetRoute(bool returnsHome) { _returnsHome = returnsHome; }
  // Both end when their buttons have opened.
  // Rasterises what the success state shows before it is shown.
  void PrepareSuccessState();
  Task<> SuccessStateAsync(Task<> waitForClap);
  Task<> FailStateAsync(Task<> ready);
  Task<> ExitToHomeAsync();
  LevelEndRewardExit& RewardExit();

  static bool HidesCrossPromo();

  void OnCreate() override;

 private:
  class RewardEffects;
  using RewardChoice = Task<LevelExitResult> (LevelEndRewardExit::*)(bool returnsHome);

  void ShowEndText();
  void RefreshAdChoice();
  void RateLevel(LikeStatus status, const Ref<Button>& button);
  void BeginSuccessScreenExit();
  void ReopenSuccessButtons();

  Task<> ChooseRewardAsync(RewardChoice choose);
  Task<> OnRetryButtonClickedAsync();
  Task<> RestartAsync();
  Task<bool> RestartAndLeaveAsync();
  static Task<bool> ReturnHomeAsync();
  Task<LevelExitResult> UnlessTakenOverAsync(FlowStopReason reason,
                                             FlowStopExitDestination destination,
                                             AsyncFn<bool()> continueAsync);
  bool IsLevelEndScreenShowing() const;

  Ref<Button> _selectedRateButton;
  LikeStatus _levelLikeStatus = LikeStatus::None, _savedLevelLikeStatus = LikeStatus::None;
  RetryRequestCallback _retryCallback;
  FlowStopHostPtr _stopHost;
  bool _returnsHome = false;
  std::shared_ptr<LevelEndRewardExit> _rewardExit;
  int _baseRewardAmount = 0, _adRewardMultiplier = 0;
};

}  // namespace pondero
