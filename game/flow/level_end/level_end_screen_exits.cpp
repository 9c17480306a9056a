// The ways off the level-end screen.
#include "engine/async/wait.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/screen_cover.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/flow_seams.h"
#include "game/flow/level_end/level_end_screen_controller.h"
#include "game/flow/level_end/reward_handoff.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {

using Destination = FlowStopExitDestination;

// Connects the reward rules to this screen and to the game's services, so that LevelEndRewardExit
// needs to know neither. It pays from the amounts the controller stored in Initialize.
class LevelEndScreenController::RewardEffects final : public ILevelEndRewardEffects {
 public:
  explicit RewardEffects(Ref<LevelEndScreenController> owner) : _owner(std::move(owner)) {}

  int BaseAmount() override { return _owner->_baseRewardAmount; }
  int AdMultiplier() override { return _owner->_adRewardMultiplier; }
  bool IsExiting() override { return LevelExit::Flow().IsExiting(); }
  void Grant(int amount, std::string_view source) override {
    GameServices::Get<EconomyManager>().AddBulb(amount, source);
  }

  Task<bool> ShowRewardedAdAsync() override {
    // Shared with the callback by value, so a late call still writes to live memory. It starts as
    // false: an ad that ends without a report counts as not earned.
    const auto isEarned = std::make_shared<bool>(false);
    co_await MyAdManager::ShowRewardedAdAsync(AD_SOURCE, [=](bool earned) { *isEarned = earned; });
    co_return *isEarned;
  }
  void ReportAdReward(int multiplier, int amount) override {
    FirebaseEventManager::SendEvent(
        "c_ad_rewarded_multiplier",
        {{"level_no", EventValues::Level(LevelManager::CurrentLevelNo())},
         {"level_id", LevelManager::CurrentLevelID()},
         {"multiplier", multiplier},
         {"total_earned", amount}});
  }

  // Unlike BeginExit, this doesn't save the rating, because the player stays on the screen if the
  // ad isn't earned.
  void LockForAd() override { _owner->successButtonsCanvasGroup->interactable = false; }
  void BeginExit() override { _owner->BeginSuccessScreenExit(); }
  void Reopen() override {
    // Runs from scope guards after awaits, when the screen may have been destroyed.
    if (_owner) _owner->ReopenSuccessButtons();
  }

  Task<> FlyToLevelEndCounterAsync(int amount, bool isWithAd) override {
    const Ref<LevelEndRewardPanel> panel = _owner->rewardPanel;
    // The bulbs take off from the button that earned them, which after an ad claim is the ad
    // button, whichever button started this exit.
    const Ref<Rect> icon = isWithAd ? panel->adRewardIcon : panel->baseRewardIcon;
    // The exit waits for this flight, so the limit keeps a slow one from holding the player here.
    co_await EndsWithin(Seam<IBulbFlights>().BurstFrom(icon, amount),
                        LEVEL_END_FLIGHT_LIMIT_SECONDS);
  }
  void HoldForHome(int amount) override { LevelEndRewardHandoff::Hold(amount); }
  void ReleaseHeld() override { LevelEndRewardHandoff::Release(); }

  Task<bool> ShowThroughCoverAsync(AsyncFn<bool()> changeAsync) override {
    return ScreenCover::ShowThroughAsync<bool>(std::move(changeAsync));
  }
  Task<LevelExitResult> ContinueUnlessLevelEndStopTookOverAsync(
      Destination destination, AsyncFn<bool()> continueAsync) override {
    // The reason is fixed because the reward exit is used only for a won level; losses call
    // UnlessTakenOverAsync directly.
    return _owner->UnlessTakenOverAsync(FlowStopReason::Win, destination, std::move(continueAsync));
  }
  Task<bool> StartNextLevelAsync() override { return LevelManager::StartNextLevelAsync(); }
  Task<bool> ReturnHomeAsync() override { return LevelEndScreenController::ReturnHomeAsync(); }
  Task<LevelExitResult> ExitAsync(FlowStopReason reason, bool returnsHome,
                                  LevelExitFlow::Route routeFalseAsync,
                                  std::function<void()> onBegin,
                                  LevelExitFlow::ShowHomeThrough showHomeThrough) override {
    return LevelExit::Flow().ExitAsync(reason, returnsHome, std::move(routeFalseAsync),
                                       std::move(onBegin), std::move(showHomeThrough));
  }

 private:
  Ref<LevelEndScreenController> _owner;
};

// Built on first use and then kept from level to level, which is why Initialize has to reset it.
LevelEndRewardExit& LevelEndScreenController::RewardExit() {
  if (!_rewardExit)
    _rewardExit = std::make_shared<LevelEndRewardExit>(std::make_shared<RewardEffects>(this));
  return *_rewardExit;
}

// One wrapper for both reward buttons, with the choice passed as a member pointer. The click
// handlers don't await the task, so a failure has to be caught and logged here. By then the guards
// in the reward exit have dealt with the buttons.
Task<> LevelEndScreenController::ChooseRewardAsync(RewardChoice choose) {
  try {
    co_await (RewardExit().*choose)(_returnsHome);
  } catch (const std::exception& error) {
    Log::Error("LevelEndScreenController reward choice failed: {}", error.what());
  }
}

// The active success holder tells a win from a loss. A win goes through the reward exit, so that
// the base reward is credited on the way; a loss has nothing to claim. Errors reach the caller,
// unlike those of the button handlers.
Task<> LevelEndScreenController::ExitToHomeAsync() {
  if (successItemsHolder->IsActiveSelf()) {
    co_await RewardExit().ExitToHomeAsync(_returnsHome);
  } else {
    co_await LevelExit::Flow().ExitAsync(FlowStopReason::Loss, _returnsHome, [this] {
      return UnlessTakenOverAsync(FlowStopReason::Loss, Destination::Home, &ReturnHomeAsync);
    });
  }
}

Task<> LevelEndScreenController::OnRetryButtonClickedAsync() {
  // This route gives the level-end stops their turn before restarting, while the other one passed
  // to RetryAsync restarts at once.
  const auto directRoute = [this] {
    return UnlessTakenOverAsync(FlowStopReason::Loss, Destination::StartsLevel,
                                [this] { return RestartAndLeaveAsync(); });
  };
  try {
    co_await LevelExit::Flow().RetryAsync(
        _returnsHome, directRoute, [this] { return RestartAsync(); },
        [this] { retryButton->interactable = false; });
  } catch (const std::exception& error) {
    Log::Error("LevelEndScreenController retry failed: {}", error.what());
  }
  // Opened again after success, refusal or failure alike, since this panel may serve the next
  // level too. The test covers a screen destroyed by the restart.
  if (retryButton) retryButton->interactable = true;
}

Task<> LevelEndScreenController::RestartAsync() {
  if (!_retryCallback) Log::Error("Retry callback not initialized! Call Initialize first.");
  return _retryCallback();
}

// Gives the restart, which has no result, the bool form that a continuation needs. It yields true
// unless the restart throws.
Task<bool> LevelEndScreenController::RestartAndLeaveAsync() {
  co_await RestartAsync();
  co_return true;
}

// Static, so it can be passed as a plain function and called by RewardEffects without a
// controller.
Task<bool> LevelEndScreenController::ReturnHomeAsync() {
  co_await LevelManager::ReturnHomepage();
  co_return true;
}

// Runs the level-end stops for this reason and destination, and hands over continueAsync as the
// way on if none of them takes over the exit. After a win with StartsLevel, for example, it is the
// step that starts the next level.
Task<LevelExitResult> LevelEndScreenController::UnlessTakenOverAsync(
    FlowStopReason reason, Destination destination, AsyncFn<bool()> continueAsync) {
  // A local copy keeps one host for the whole exit, even if Initialize replaces _stopHost during
  // an await.
  const FlowStopHostPtr host = _stopHost;
  const auto takeOver = [&]() -> Task<bool> {
    co_return TookOverTheExit(co_await FlowStop::RunLevelEndAsync(reason, destination, host));
  };
  // Must be awaited here rather than returned as a task: the lambdas refer to locals of this
  // coroutine. Without a host there is no screen to return to, so that step completes at once.
  co_return co_await LevelExitFlow::ContinueUnlessLevelEndStopTookOverAsync(
      takeOver, [this] { return IsLevelEndScreenShowing(); }, continueAsync,
      [&] { return host ? host->ReturnToScreenAsync() : CompletedTask(); });
}

// IsAlive comes first, as a destroyed actor has no parent layout to ask for.
bool LevelEndScreenController::IsLevelEndScreenShowing() const {
  return IsAlive() && UIManager::ActiveLayout() == GetInParent<LayoutBase>();
}

}  // namespace pondero
