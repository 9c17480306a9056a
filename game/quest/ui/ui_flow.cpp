/*
 * Turns flow decisions into screens and puts those screens in order. A tap on the entry goes to an
 * opener that evaluates the state and calls back into ShowDecisionAsync, which picks the board or
 * a popup. The longer sequences, after a start, a level or an expired timer, string the same show
 * functions together with waits and navigation. Those functions fetch their screen first and check
 * the token afterwards, so a cancel during loading opens nothing.
 */
#include "game/quest/ui/ui_flow.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/quest/flow/entry_gate.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/ui/board_layout.h"
#include "game/quest/ui/popups.h"
#include "game/screens/popups/notices.h"

namespace pondero::ZibboQuestUiFlow {
namespace {

using Action = ZibboQuestFlowAction;

struct Openers {
  std::unique_ptr<ZibboQuestEntryOpener> entry;
  std::unique_ptr<ZibboQuestStartPopupOpener> startPopup;
};

// Both openers are made on the first call and then kept. The coordinator and the profile are
// looked up inside the lambdas at each call, not captured here.
Openers& Self() {
  Openers& openers = Global<Openers>();
  if (!openers.entry) {
    openers.entry = std::make_unique<ZibboQuestEntryOpener>(
        [] { return ZibboQuestDefinitionAssets::EnsureInitializedAsync(); },
        [] { return ZibboQuestEventRuntime::FlowCoordinator()->EvaluateEntryAsync({}); },
        [](AsyncFn<> afterSave, bool closeAfterSave) {
          return Seam<IZibboQuestPlayerProfile>().RequireCompletedProfileAsync(afterSave,
                                                                               closeAfterSave);
        },
        [](ZibboQuestFlowDecision decision, std::string source, CancellationToken token) {
          return ShowDecisionAsync(decision, source, token);
        },
        [] { return CloseProfileEditorAsync(); });
    // ShowStartPopupAsync goes through this opener, which gets OpenStartPopupAsync as its last
    // step. Calling that function directly bypasses the entry gate and the unlock warning.
    openers.startPopup = std::make_unique<ZibboQuestStartPopupOpener>(
        std::make_shared<LevelManagerZibboQuestEntryGate>(), OpenStartPopupAsync,
        [](int level) { return UnlockWarningPopup::InitializeAndShowAsync(level); });
  }
  return openers;
}

// The two actions that lead to the cooldown popup. ShowDecisionAsync and the timer path also
// record them as unavailable.
bool IsWaiting(Action action) {
  return action == Action::ShowCooldown || action == Action::ShowUnavailableUntilDailyWindow;
}

// Other home stops wait while the board and its popup are up.
struct HomeHold {
  Disposable hold = FlowStop::HoldHome();
  // Released by the destructor, so every way out of the sequence, an early return or an exception
  // included, lets the home stops go on.
  ~HomeHold() { hold.Dispose(); }
};

}  // namespace

Task<> OpenFromEntryAsync(std::string source, std::function<void()> onStartScreen,
                          CancellationToken token) {
  return Self().entry->OpenAsync(std::move(source), std::move(onStartScreen), token);
}

Task<> ShowDecisionAsync(ZibboQuestFlowDecision decision, std::string source,
                         CancellationToken token) {
  // Recorded here because ShowCooldownPopupAsync doesn't do it. A new caller of that function must
  // decide for itself whether to record.
  if (IsWaiting(decision.Action))
    co_await ZibboQuestEventRuntime::AnalyticsTracker()->RecordUnavailableAsync(decision.Snapshot,
                                                                                {});
  switch (decision.Action) {
    case Action::ShowStart:
      co_await ShowStartPopupAsync(decision.Snapshot, source, token);
      break;
    case Action::ShowBoard:
      co_await ShowBoardLayoutAsync(decision.Snapshot, token, {});
      break;
    case Action::ShowCooldown:
    case Action::ShowUnavailableUntilDailyWindow:
      co_await ShowCooldownPopupAsync(decision.Snapshot, token);
      break;
    case Action::ShowReward:
      // Without a callback, the reward popup returns to the homepage after the claim.
      co_await ShowRewardPopupAsync(decision.Snapshot, {}, token);
      break;
    // Other actions have no screen and end quietly.
    default:
      break;
  }
}

Task<> ShowRewardAsync(ZibboQuestFlowDecision decision, AsyncFn<> afterClaim,
                       CancellationToken token) {
  return ShowRewardPopupAsync(decision.Snapshot, std::move(afterClaim), token);
}

Task<> ShowPostLevelResultSequenceAsync(ZibboQuestFlowDecision decision,
                                        AsyncFn<> returnToHostAsync, CancellationToken token) {
  if (!returnToHostAsync) throw ArgumentError("returnToHostAsync");
  // Being unavailable until the daily window is refused here as well, though ShowDecisionAsync
  // treats it like a cooldown. The check comes before the hold, so a wrong decision blocks
  // nothing.
  if (decision.Action != Action::ShowReward && decision.Action != Action::ShowCooldown)
    throw OutOfRangeError(
        fmt::format("decision ({}): Only a reward or a cooldown plays a post-level sequence.",
                    static_cast<int>(decision.Action)));
  const HomeHold hold;
  co_await ShowBoardLayoutAsync(decision.Snapshot, token, returnToHostAsync);
  if (decision.Action == Action::ShowReward) {
    // The popup calls the return itself once the claim is done. Calling it here too would send the
    // player back twice, and before the claim.
    co_await ShowRewardPopupAsync(decision.Snapshot, returnToHostAsync, token);
    co_return;
  }
  // The falling transition is seen, then the player is back where the stop began.
  co_await DelayRealtime(TerminalBoardTransitionWaitSeconds);
  if (token.IsCancelled()) {
    // The stop gave up on the step: the board stays, with buttons that work.
    if (const Ref<ZibboQuestBoardLayout> board =
            co_await UIManager::GetUIAsync<ZibboQuestBoardLayout>())
      board->LeaveUsable();
    co_return;
  }
  // Returning comes first, so that the cooldown popup opens over the host and not over the board.
  co_await returnToHostAsync();
  co_await ShowCooldownPopupAsync(decision.Snapshot, token);
}

Task<> ShowTerminalStateAfterBoardTimerExpiredAsync(ZibboQuestFlowDecision decision) {
  // If the expired timer led to another action, the player stays where they are.
  if (!IsWaiting(decision.Action)) co_return;
  co_await ZibboQuestEventRuntime::AnalyticsTracker()->RecordUnavailableAsync(decision.Snapshot,
                                                                              {});
  co_await LevelManager::ReturnHomepage();
  co_await ShowCooldownPopupAsync(decision.Snapshot, {});
  // Asked for last, when the player is home and the popup has been shown.
  ZibboQuestEntryRefreshNotifier::RequestRefresh();
}

Task<> ShowPostStartSequenceAsync(ZibboQuestFlowDecision decision, std::string source) {
  // Only a run that is really under way gets the two introductions. Other decisions, such as a
  // cooldown, go straight to their own screen.
  if (decision.Action == Action::ShowBoard) {
    const Ref<ZibboQuestFindingPlayersPopup> finding =
        co_await UIManager::GetUIAsync<ZibboQuestFindingPlayersPopup>();
    // Waits for the player's answer, not just for the popup to appear. A false ends the sequence
    // without the board, and the entry is refreshed because the run has already begun.
    if (!co_await finding->InitializeAndShowAsync(decision.Snapshot)) {
      ZibboQuestEntryRefreshNotifier::RequestRefresh();
      co_return;
    }
    const Ref<ZibboQuestInfoPopup> info = co_await UIManager::GetUIAsync<ZibboQuestInfoPopup>();
    if (!co_await info->InitializeAndShowAsync(decision.Snapshot)) {
      ZibboQuestEntryRefreshNotifier::RequestRefresh();
      co_return;
    }
  }
  co_await ShowDecisionAsync(decision, source, {});
}

Task<bool> ShowStartPopupAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                               CancellationToken token) {
  return Self().startPopup->OpenAsync(std::move(snapshot), std::move(source), token);
}

Task<bool> OpenStartPopupAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                               CancellationToken token) {
  const Ref<ZibboQuestStartPopup> popup = co_await UIManager::GetUIAsync<ZibboQuestStartPopup>();
  // False means cancelled while loading. True means only that the popup was shown, not that the
  // player started a run.
  if (token.IsCancelled()) co_return false;
  co_await popup->InitializeAndShowAsync(snapshot, source);
  co_return true;
}

Task<> ShowBoardLayoutAsync(ZibboQuestSnapshotPtr snapshot, CancellationToken token,
                            AsyncFn<> exitWithoutPage) {
  const Ref<ZibboQuestBoardLayout> board = co_await UIManager::GetUIAsync<ZibboQuestBoardLayout>();
  if (token.IsCancelled()) co_return;
  // An empty exitWithoutPage is passed on as it is. ShowPostLevelResultSequenceAsync gives its
  // return to the host here.
  co_await board->InitializeAndNavigateAsync(snapshot, exitWithoutPage);
}

Task<> ShowCooldownPopupAsync(ZibboQuestSnapshotPtr snapshot, CancellationToken token) {
  const Ref<ZibboQuestCooldownPopup> popup =
      co_await UIManager::GetUIAsync<ZibboQuestCooldownPopup>();
  if (token.IsCancelled()) co_return;
  co_await popup->InitializeAndShowAsync(snapshot);
}

Task<> ShowRewardPopupAsync(ZibboQuestSnapshotPtr snapshot, AsyncFn<> afterClaim,
                            CancellationToken token) {
  const Ref<ZibboQuestRewardPopup> popup = co_await UIManager::GetUIAsync<ZibboQuestRewardPopup>();
  if (token.IsCancelled()) co_return;
  // Ends once the popup is shown, not when the reward is claimed. The callback runs later, from
  // the claim, so what it captures must live that long.
  co_await popup->InitializeAndShowAsync(snapshot, afterClaim);
}

Task<> CloseProfileEditorAsync() {
  return Seam<IZibboQuestPlayerProfile>().CloseProfileEditorAsync();
}

}  // namespace pondero::ZibboQuestUiFlow
