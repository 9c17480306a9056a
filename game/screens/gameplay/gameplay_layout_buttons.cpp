// What the buttons of the gameplay screen, and the back button, do.
#include "game/config/records/booster_configs.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/ui/ui_manager.h"
#include "game/extras/tutorials/booster_tutorials.h"
#include "game/flow/exit/level_exit.h"
#include "game/flow/exit/level_flow_route.h"
#include "game/level/level_manager.h"
#include "game/screens/boosters/booster_locks.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/popups/quit_level_popup.h"

namespace pondero {
namespace {

// Matches the callback that ExitAsync takes in LeaveAsync, and reports Left once the way home is
// finished.
Task<LevelExitResult> GoStraightHomeAsync() {
  co_await LevelManager::ReturnHomepage();
  co_return LevelExitResult::Left;
}

}  // namespace

void GameplayLayout::BindButtons() {
  On(homeButton->onClick, [this] { ReturnHomeOrShowQuitPopup(); });
  On(hintsButton->onClick, [this] { OpenHints(BoosterType::Hint); });
  On(superHintButton->onClick, [this] { OpenHints(BoosterType::SuperHint); });
  // The skip booster goes through its lock check in OpenSkip, while skipLevelPopup reports the
  // claimed gift by its own event below.
  On(skipLevelButton->onClick, [this] { OpenSkip(); });
  On(skipCinematicButton->onClick, [this] { SkipCinematic(); });
  On(skipLevelPopup->GiftClaimed,
     [](const Ref<Object>& icon) { BoosterTutorials::Instance().ClaimSkipGift(icon); });

  gameplayRewardedButton->OnRewarded(
      [] { return GAMEPLAY_REWARDED_SOURCE; },
      [] { FirebaseConstants::SendRewardedEvent(GAMEPLAY_REWARDED_SOURCE, "level_in"); });
  // The rule is a function, not a value, so the config is read when the button asks for it and not
  // while the buttons are being bound.
  gameplayRewardedButton->SetVisibilityRule(
      [] { return BoosterConfigs::Config().gameplayRewardedButtonEnabled; });
}

// The click handlers drop the returned task, so a failure is caught and logged here. The
// conditional runs just one branch: a locked booster gets the warning, an unlocked one opens the
// popup for the stage that is current at the tap.
Task<> GameplayLayout::OpenHints(BoosterType booster) {
  try {
    co_await (BoosterLocks::IsLocked(booster) ? BoosterLocks::ShowUnlockWarningAsync(booster)
                                              : hintsPopup->InitializeAndShow(_currentStageNo));
  } catch (const std::exception& error) {
    Log::Error("OpenHints({0}) failed: {1}", booster, error.what());
  }
}

Task<> GameplayLayout::OpenSkip() {
  try {
    co_await (BoosterLocks::IsLocked(BoosterType::Skip)
                  ? BoosterLocks::ShowUnlockWarningAsync(BoosterType::Skip)
                  : skipLevelPopup->SetActivationStateAsync(true));
  } catch (const std::exception& error) {
    Log::Error("OpenSkip failed: {0}", error.what());
  }
}

Task<> GameplayLayout::ReturnHomeOrShowQuitPopup() {
  try {
    co_await LeaveAsync();
  } catch (const std::exception& error) {
    Log::Error("ReturnHomeOrShowQuitPopup failed: {0}", error.what());
  }
}

// Leaving has three ways. A level that is no longer being played goes out through its end screen,
// one with the fail system active asks QuitLevelPopup, and any other goes through the exit flow
// with GoStraightHomeAsync as its last argument.
Task<> GameplayLayout::LeaveAsync() {
  if (!LevelManager::IsCurrentLevelPlaying()) {
    co_await levelEndScreenController->ExitToHomeAsync();
  } else if (LevelManager::IsFailSystemActiveForCurrentLevel()) {
    const auto popup = co_await UIManager::GetUIAsync<QuitLevelPopup>();
    co_await popup->ShowOrQuitDirectlyAsync();
  } else {
    co_await LevelExit::Flow().ExitAsync(FlowStopReason::Exit, LevelFlowRoute::ReturnsHomeNow(),
                                         &GoStraightHomeAsync);
  }
}

void GameplayLayout::OnBackButtonSignalReceived() {
  // One press does one thing, in this order: skip the cinematic, close the open level menu, leave.
  // With the menu open, it takes a second press to leave. The function may be unset, so it is
  // tested before it is called.
  if (_isCinematicPlayingFunc && _isCinematicPlayingFunc()) {
    SkipCinematic();
  } else if (levelMenuButton->IsOn()) {
    levelMenuButton->SetOn(false);
  } else {
    ReturnHomeOrShowQuitPopup();
  }
}

}  // namespace pondero
