#pragma once

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/quest/model/quest_state.h"

// Which quest screen follows which. Every way into the quest ends here; it decides nothing about
// the quest's state and only shows what a decision says.
namespace pondero::ZibboQuestUiFlow {

// The home icon ("icon") and the start step ("home_stop", "post_level").
Task<> OpenFromEntryAsync(std::string source, std::function<void()> onStartScreen,
                          CancellationToken token);
Task<> ShowDecisionAsync(ZibboQuestFlowDecision decision, std::string source,
                         CancellationToken token);
Task<> ShowRewardAsync(ZibboQuestFlowDecision decision, AsyncFn<> afterClaim,
                       CancellationToken token);
// The board with its transition, then the reward or, back on the host, the cooldown.
Task<> ShowPostLevelResultSequenceAsync(ZibboQuestFlowDecision decision,
                                        AsyncFn<> returnToHostAsync, CancellationToken token);
Task<> ShowTerminalStateAfterBoardTimerExpiredAsync(ZibboQuestFlowDecision decision);
// Finding the players, the rules, then the board.
Task<> ShowPostStartSequenceAsync(ZibboQuestFlowDecision decision, std::string source);
Task<bool> ShowStartPopupAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                               CancellationToken token);
Task<bool> OpenStartPopupAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                               CancellationToken token);
Task<> ShowBoardLayoutAsync(ZibboQuestSnapshotPtr snapshot, CancellationToken token,
                            AsyncFn<> exitWithoutPage);
Task<> ShowCooldownPopupAsync(ZibboQuestSnapshotPtr snapshot, CancellationToken token);
Task<> ShowRewardPopupAsync(ZibboQuestSnapshotPtr snapshot, AsyncFn<> afterClaim,
                            CancellationToken token);
Task<> CloseProfileEditorAsync();

inline constexpr double TerminalBoardTransitionWaitSeconds = 1.0;

}  // namespace pondero::ZibboQuestUiFlow
