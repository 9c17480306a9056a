/*
 * Carries out what screens and level hooks ask of the quest and answers with the next thing to
 * show. A method reads or changes the snapshot through the event service, reports to analytics,
 * then maps the resulting state to an action with DecisionOf. Level results of every kind go
 * through SubmitAsync, which compares the snapshots before and after the change. The last
 * announced win is shared by the whole process, so that submitting and claiming do not both
 * announce the same run.
 */
#include "game/quest/flow/flow_coordinator.h"

#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

using Entry = ZibboQuestEntryState;
using Reason = ZibboQuestAnalyticsFailReason;

// Held outside the coordinator because OnRunWon is static: listeners need no instance, and all
// coordinators see the same last win.
struct Wins {
  Event<> onRunWon;
  std::string lastNotifiedWinRunId;  // Of this process only.
};

}  // namespace

Task<> LevelManagerZibboQuestCoreLevelStarter::StartCoreLevelAsync(CancellationToken token) {
  // Cancellation counts only up to here; once the level has been told to start, the token no
  // longer stops it.
  token.ThrowIfCancelled();
  // The level loads on its own; it is not waited for.
  LevelManager::StartReachedLevel(Source);
  return {};
}

// A missing tracker is replaced by one that does nothing, so the methods below can call it without
// a null check.
ZibboQuestFlowCoordinator::ZibboQuestFlowCoordinator(
    std::shared_ptr<IZibboQuestEventService> eventService,
    std::shared_ptr<IZibboQuestCoreLevelStarter> coreLevelStarter,
    std::shared_ptr<ZibboQuestRewardClaimCoordinator> rewardClaimCoordinator,
    std::shared_ptr<IZibboQuestAnalyticsTracker> analyticsTracker)
    : _eventService(std::move(eventService)),
      _coreLevelStarter(std::move(coreLevelStarter)),
      _rewardClaimCoordinator(std::move(rewardClaimCoordinator)),
      _analyticsTracker(analyticsTracker ? std::move(analyticsTracker)
                                         : NoOpZibboQuestAnalyticsTracker::Instance()) {
  // The checks look at the members because the parameters have already been moved from.
  if (!_eventService) throw ArgumentError("eventService");
  if (!_coreLevelStarter) throw ArgumentError("coreLevelStarter");
  if (!_rewardClaimCoordinator) throw ArgumentError("rewardClaimCoordinator");
}

Event<>& ZibboQuestFlowCoordinator::OnRunWon() { return Global<Wins>().onRunWon; }

void ZibboQuestFlowCoordinator::AnnounceWin(const std::string& runId) {
  // Stored before the event fires, so a listener that goes on to claim the reward finds the run
  // already announced and does not set off a second event.
  Global<Wins>().lastNotifiedWinRunId = runId;
  OnRunWon()();
}

ZibboQuestAnalyticsFailReason ZibboQuestFlowCoordinator::ResolveFailReason(
    const ZibboQuestSnapshot* snapshot, ZibboQuestAnalyticsFailReason fallback) {
  // An expired run overrides the caller's reason: BackQuit on an expired run is reported as
  // Expired. A null snapshot gives the fallback.
  return snapshot && snapshot->RunEndReason == ZibboQuestRunEndReason::Expired ? Reason::Expired
                                                                               : fallback;
}

ZibboQuestFlowAction ZibboQuestFlowCoordinator::ResolveAction(const ZibboQuestSnapshot& snapshot) {
  switch (snapshot.EntryState) {
    case Entry::Available:
      return ZibboQuestFlowAction::ShowStart;
    case Entry::Active:
      return ZibboQuestFlowAction::ShowBoard;
    case Entry::Cooldown:
      return ZibboQuestFlowAction::ShowCooldown;
    case Entry::RewardReady:
      return ZibboQuestFlowAction::ShowReward;
    // A claimed reward and a closed daily window lead to the same screen.
    case Entry::RewardClaimed:
    case Entry::UnavailableUntilDailyWindow:
      return ZibboQuestFlowAction::ShowUnavailableUntilDailyWindow;
    default:
      return ZibboQuestFlowAction::None;
  }
}

Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::EvaluateEntryAsync(
    CancellationToken token) {
  // Nothing is changed here, so the one snapshot serves below as both the before and the after of
  // the report.
  const ZibboQuestSnapshotPtr snapshot = co_await _eventService->GetSnapshotAsync(token);
  // A run that ended while the player was away gets its fail event here; the tracker sends it once.
  if (ZibboQuestSnapshotPolicy::IsTerminalFailure(snapshot.get()))
    co_await _analyticsTracker->RecordRunFailedAsync(
        snapshot, snapshot, ResolveFailReason(snapshot.get(), Reason::Unknown), token);
  co_return DecisionOf(snapshot);
}

Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::BeginOrResumeFromEntryAsync(
    std::string source, CancellationToken token) {
  // Has to be read before the start call, which may replace the Available state that the check
  // below looks for.
  const ZibboQuestSnapshotPtr before = co_await _eventService->GetSnapshotAsync(token);
  const ZibboQuestSnapshotPtr after = co_await _eventService->StartOrResumeRunAsync(token);
  // Only Available to Active counts as a start. Resuming goes from Active to Active and reports
  // nothing.
  if (before->EntryState == Entry::Available && after->EntryState == Entry::Active &&
      !IsBlank(after->RunId))
    co_await _analyticsTracker->RecordRunStartedAsync(after, source, token);
  co_return DecisionOf(after);
}

Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::StartCoreLevelIfActiveAsync(
    CancellationToken token) {
  const ZibboQuestSnapshotPtr snapshot = co_await _eventService->GetSnapshotAsync(token);
  // Without an active run no level starts, and the caller gets the screen that fits the present
  // state.
  if (snapshot->EntryState != Entry::Active) co_return DecisionOf(snapshot);
  co_await _coreLevelStarter->StartCoreLevelAsync(token);
  // Built by hand, since DecisionOf would turn the Active state into ShowBoard.
  co_return ZibboQuestFlowDecision(ZibboQuestFlowAction::StartCoreLevel, snapshot);
}

Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::SubmitAsync(
    ZibboQuestLevelResultType result, bool usedContinue, ZibboQuestAnalyticsFailReason failReason,
    CancellationToken token) {
  // Analytics needs the state from before the result, so this read must come ahead of the submit.
  const ZibboQuestSnapshotPtr before = co_await _eventService->GetSnapshotAsync(token);
  const ZibboQuestSnapshotPtr after =
      co_await _eventService->SubmitLevelResultAsync(result, usedContinue, token);
  // A failed level that does not end the run matches neither branch, so nothing is reported for
  // it.
  if (ZibboQuestSnapshotPolicy::IsTerminalFailure(after.get())) {
    // A run whose time ran out before the result came is reported as expired, whatever the result.
    co_await _analyticsTracker->RecordRunFailedAsync(
        before, after, ResolveFailReason(after.get(), failReason), token);
  } else if (result == ZibboQuestLevelResultType::Passed) {
    co_await _analyticsTracker->RecordLevelCompletedAsync(before, after, token);
    // Only the top step wins the run; the other passes are not wins.
    if (after->EntryState == Entry::RewardReady) {
      co_await _analyticsTracker->RecordRunCompletedAsync(before, after, token);
      // Comes last: if a report above throws, the run stays unannounced and ClaimRewardAsync can
      // still announce it.
      AnnounceWin(after->RunId);
    }
  }
  co_return DecisionOf(after);
}

Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::SubmitCoreLevelSuccessAsync(
    CancellationToken token) {
  // Unknown reaches analytics only if the run turns out to have ended in a failure other than
  // expiry.
  return SubmitAsync(ZibboQuestLevelResultType::Passed, false, Reason::Unknown, token);
}
Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::SubmitCoreLevelFailWithoutContinueAsync(
    CancellationToken token) {
  return SubmitAsync(ZibboQuestLevelResultType::Failed, false, Reason::LevelFailed, token);
}
Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::SubmitContinueUsedAsync(
    CancellationToken token) {
  // The service is told of a failed level together with the continue; LevelFailed is used only if
  // the run ends all the same.
  return SubmitAsync(ZibboQuestLevelResultType::Failed, true, Reason::LevelFailed, token);
}
Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::SubmitIntentionalQuitWithoutContinueAsync(
    CancellationToken token) {
  // For the service this equals a fail without continue; only the reported reason differs.
  return SubmitAsync(ZibboQuestLevelResultType::Failed, false, Reason::BackQuit, token);
}

Task<ZibboQuestFlowDecision> ZibboQuestFlowCoordinator::SubmitAbandonedFailFlowAsync(
    std::string runId, CancellationToken token) {
  const ZibboQuestSnapshotPtr snapshot = co_await _eventService->GetSnapshotAsync(token);
  // The id must name the present run, so a leftover id "a" cannot fail a newer run "b". An empty
  // id is refused first, as it would otherwise match a run without an id.
  if (snapshot->EntryState == Entry::Active && !runId.empty() && snapshot->RunId == runId)
    co_return co_await SubmitAsync(ZibboQuestLevelResultType::Failed, false,
                                   Reason::AppClosedInFail, token);
  co_return DecisionOf(snapshot);
}

Task<ZibboQuestRewardClaimResult> ZibboQuestFlowCoordinator::ClaimRewardAsync(
    CancellationToken token) {
  // If the claim throws, nothing is announced. For run "r1" won in this process the stored id is
  // already "r1" and the event stays silent; after a restart the stored id is empty, so the claim
  // announces the run.
  ZibboQuestRewardClaimResult result = co_await _rewardClaimCoordinator->ClaimAndGrantAsync(token);
  // A win of an earlier launch is announced when its reward is claimed.
  if (!result.WasAlreadyClaimed && result.Snapshot->RunId != Global<Wins>().lastNotifiedWinRunId)
    AnnounceWin(result.Snapshot->RunId);
  co_return result;
}

}  // namespace pondero
