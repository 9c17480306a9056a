/*
 * Turns quest snapshots into analytics events and keeps a stored record that says what was already
 * sent for a run. The run and level methods share one path: check the snapshots, initialise the
 * storage, load the record for the run id, change it, send the event, save the record. A level
 * start stores an attempt with the counters as they stood; completing or failing the level closes
 * it, and the differences go into the event and the run's totals. The unavailable event skips the
 * record altogether.
 */
#include "game/quest/flow/quest_analytics.h"

#include <cmath>

#include "engine/base/strings.h"
#include "game/core/services/game_services.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/level/level_manager.h"
#include "game/level/progress/level_parameters_calculator.h"

namespace pondero {
namespace {

namespace Names = ZibboQuestAnalyticsConstants;
using Reason = ZibboQuestAnalyticsFailReason;

// Blank text goes out as "unknown", so a string parameter is never empty.
EventParameter StringParam(std::string_view name, const std::string& value) {
  return {name, Json(IsBlank(value) ? std::string("unknown") : value)};
}
// Negative numbers go out as 0.
EventParameter LongParam(std::string_view name, int64_t value) {
  return {name, Json(std::max<int64_t>(0, value))};
}

// The later snapshot wins, but a blank id in it falls back to the earlier one. The result can
// still be blank, and callers have to check for that.
std::string ResolveRunId(const ZibboQuestSnapshot* before, const ZibboQuestSnapshot* after) {
  if (after && !IsBlank(after->RunId)) return after->RunId;
  return before ? before->RunId : "";
}

// All three signs are needed: the same run, a higher step, and a latest transition that says the
// local player advanced. Going from step 2 to 3 within one run counts if that flag is set; step 0
// of one run followed by step 1 of another does not.
bool DidAdvance(const ZibboQuestSnapshot* before, const ZibboQuestSnapshot* after) {
  return before && after && before->RunId == after->RunId &&
         after->LocalPlayerStep > before->LocalPlayerStep &&
         after->LatestTransition.LocalPlayerAdvanced;
}

std::string ResolveFailReason(Reason reason, const ZibboQuestSnapshot* after) {
  // Expiry found in the snapshot overrides the caller's reason: LevelFailed with a run that ended
  // as Expired is reported as "expired".
  if (after &&
      (reason == Reason::Expired || after->RunEndReason == ZibboQuestRunEndReason::Expired))
    return "expired";
  switch (reason) {
    case Reason::LevelFailed:
      return "level_failed";
    case Reason::BackQuit:
      return "back_quit";
    case Reason::Expired:
      return "expired";
    case Reason::AppClosedInFail:
      return "app_closed_in_fail";
    default:
      return "unknown";
  }
}

// A reason and the seconds until a player kept waiting may start again.
std::optional<std::pair<std::string, int64_t>> TryResolveUnavailable(
    const ZibboQuestSnapshot& snapshot) {
  // A fail cooldown and a win cooldown each have their own target time; any other entry state
  // means the player is not being kept waiting, and gives no result.
  std::string reason;
  std::optional<DateTime> target;
  if (snapshot.EntryState == ZibboQuestEntryState::Cooldown) {
    reason = Names::ReasonFailCooldown;
    target = snapshot.CooldownEndsAtUtc;
  } else if (snapshot.EntryState == ZibboQuestEntryState::RewardClaimed ||
             snapshot.EntryState == ZibboQuestEntryState::UnavailableUntilDailyWindow) {
    reason = Names::ReasonWinCooldown;
    target = snapshot.NextDailyAvailableAtUtc;
  } else {
    return std::nullopt;
  }
  // The general next eligible time stands in when the state's own time is not set. With neither
  // there is nothing to count down to.
  if (!target) target = snapshot.NextEligibleRunAtUtc;
  if (!target) return std::nullopt;
  // Counted from the moment the snapshot was made, not from the clock now, and rounded up: 0.2
  // seconds left gives 1, while a target already reached gives 0 or less and no result.
  const auto seconds =
      static_cast<int64_t>(std::ceil((*target - snapshot.GeneratedAtUtc).TotalSeconds()));
  if (seconds <= 0) return std::nullopt;
  return std::pair(reason, seconds);
}

}  // namespace

std::shared_ptr<IZibboQuestAnalyticsTracker> NoOpZibboQuestAnalyticsTracker::Instance() {
  // A function-local static is built once, on first use, even when several threads call at the
  // same time, so all callers share one tracker.
  static const auto instance = std::make_shared<NoOpZibboQuestAnalyticsTracker>();
  return instance;
}

// Like the two counters below, held at 0 or more, so the differences taken from them start from a
// valid count.
int LiveZibboQuestAnalyticsCounterProvider::CurrentLevelBulbsSpent() {
  return std::max(0, LevelParametersCalculator::BulbSpent());
}
int LiveZibboQuestAnalyticsCounterProvider::ConfirmedPurchaseCount() {
  return std::max(0, MyIAPManager::ConfirmedPurchaseCount());
}
int LiveZibboQuestAnalyticsCounterProvider::TotalBulbs() {
  return std::max(0, GameServices::Get<EconomyManager>().BulbCount());
}

// Prefers the level being played and otherwise describes the level reached. With a current number
// of 0 and a reached number of 57, the context holds 57 and the id looked up for it.
ZibboQuestAnalyticsLevelContext
LiveZibboQuestAnalyticsLevelContextProvider::GetCurrentLevelContext() {
  int levelNo = LevelManager::CurrentLevelNo();
  const bool isCurrent = levelNo >= 1;
  if (!isCurrent) {
    try {
      levelNo = LevelManager::ReachedLevelNo();
    } catch (const std::exception&) {
      // Analytics must not break the caller, so a failed lookup leaves level 0, which also skips
      // the id lookup below.
      levelNo = 0;
    }
  }
  ZibboQuestAnalyticsLevelContext context{std::max(0, levelNo), Names::UnknownLevelId};
  if (isCurrent && !IsBlank(LevelManager::CurrentLevelID())) {
    context.LevelId = LevelManager::CurrentLevelID();
  } else if (levelNo >= 1) {
    // Reached for a level that is not current, and also for a current one whose id is blank. If
    // the lookup throws or gives a blank id, the "unknown" set above stays.
    try {
      const std::string id = LevelManager::GetLevelID(LevelManager::CurrentLevelType(), levelNo);
      if (!IsBlank(id)) context.LevelId = id;
    } catch (const std::exception&) {
    }
  }
  return context;
}

ZibboQuestAnalytics::ZibboQuestAnalytics(
    std::shared_ptr<IZibboQuestAnalyticsEventSink> eventSink,
    std::shared_ptr<IZibboQuestAnalyticsStateStorage> storage,
    std::shared_ptr<IZibboQuestAnalyticsCounterProvider> counterProvider,
    std::shared_ptr<IZibboQuestAnalyticsLevelContextProvider> levelContextProvider)
    : _eventSink(std::move(eventSink)),
      _storage(std::move(storage)),
      _counterProvider(std::move(counterProvider)),
      _levelContextProvider(std::move(levelContextProvider)) {
  // The members are tested, not the parameters, because the parameters were moved from and are
  // empty by now.
  if (!_eventSink) throw ArgumentError("eventSink");
  if (!_storage) throw ArgumentError("storage");
  if (!_counterProvider) throw ArgumentError("counterProvider");
  if (!_levelContextProvider) throw ArgumentError("levelContextProvider");
}

// Two digits at least, counted from 1: 3 gives "step_03", 12 gives "step_12", and 0 gives
// "step_01".
std::string ZibboQuestAnalytics::FormatStep(int step) {
  return fmt::format("step_{:02}", std::max(1, step));
}
// Padded to four digits without cutting longer numbers: 57 gives "0057", 12345 stays "12345", and
// -1 gives "0000".
std::string ZibboQuestAnalytics::FormatLevelNo(int levelNo) {
  return fmt::format("{:04}", std::max(0, levelNo));
}

// The step being attempted is one above the step already reached, held between 1 and the total.
// With 7 steps, a player on 2 attempts 3 and a player on 7 stays at 7; a total of 0 gives 1.
int ZibboQuestAnalytics::ResolveAttemptStep(const ZibboQuestSnapshot* snapshot) {
  if (!snapshot) return 1;
  return std::max(1, std::min(snapshot->LocalPlayerStep + 1, std::max(1, snapshot->TotalSteps)));
}

// The start comes from the later snapshot if it has one, else from the earlier. The end is the
// completion time, or the time the snapshot was made when the run has none.
int64_t ZibboQuestAnalytics::ResolveDurationSeconds(const ZibboQuestSnapshot* before,
                                                    const ZibboQuestSnapshot* after) {
  std::optional<DateTime> start = after && after->RunStartedAtUtc ? after->RunStartedAtUtc
                                  : before                        ? before->RunStartedAtUtc
                                                                  : std::nullopt;
  if (!start) return 0;
  // The earlier snapshot can be read here without a check: a start was found, so if there is no
  // later snapshot it came from the earlier one.
  const DateTime end =
      after ? after->CompletedAtUtc.value_or(after->GeneratedAtUtc) : before->GeneratedAtUtc;
  // Rounds to the nearest second, so 90.6 gives 91, and an end before the start gives 0.
  return std::max<int64_t>(0, static_cast<int64_t>(std::nearbyint((end - *start).TotalSeconds())));
}

Task<> ZibboQuestAnalytics::EnsureInitializedAsync(CancellationToken token) {
  if (_isInitialized) co_return;
  co_await _storage->InitAsync(token);
  // Set after the storage has initialised, so a call that throws leaves it false and the next
  // event tries again.
  _isInitialized = true;
}

Task<ZibboQuestAnalyticsSaveData> ZibboQuestAnalytics::LoadForRunAsync(std::string runId,
                                                                       CancellationToken token) {
  std::optional<ZibboQuestAnalyticsSaveData> record = co_await _storage->LoadAsync(token);
  // The record follows one run at a time.
  if (!record || record->RunId != runId) record = ZibboQuestAnalyticsSaveData{.RunId = runId};
  co_return *record;
}

ZibboQuestAnalyticsAttemptSaveData ZibboQuestAnalytics::ResolveAttempt(
    const ZibboQuestAnalyticsSaveData& record, const ZibboQuestSnapshot* snapshot) {
  // The attempt carries its own run id, which has to match the record before its starting counters
  // are used.
  if (record.ActiveAttempt && record.ActiveAttempt->RunId == record.RunId)
    return *record.ActiveAttempt;
  // No level start was recorded: an attempt whose deltas are 0.
  return {record.RunId,
          ResolveAttemptStep(snapshot),
          0,
          Names::UnknownLevelId,
          _counterProvider->CurrentLevelBulbsSpent(),
          _counterProvider->ConfirmedPurchaseCount(),
          snapshot ? snapshot->GeneratedAtUtc : DateTime::UtcNow()};
}

// Works on the caller's copy of the record, so the new totals last only if the caller saves it
// afterwards.
std::pair<int, int> ZibboQuestAnalytics::CloseAttempt(
    ZibboQuestAnalyticsSaveData& record, const ZibboQuestAnalyticsAttemptSaveData& attempt) {
  // A starting count of 5 and a count of 8 now gives 3. If the counter has gone back to 0 in
  // between, the result is 0 and not -5.
  const int bulbs = std::max(
      0, _counterProvider->CurrentLevelBulbsSpent() - std::max(0, attempt.InitialBulbsSpent));
  const int purchases = std::max(
      0, _counterProvider->ConfirmedPurchaseCount() - std::max(0, attempt.InitialIapCount));
  record.BulbsSpentTotal = std::max(0, record.BulbsSpentTotal + bulbs);
  record.IapCountTotal = std::max(0, record.IapCountTotal + purchases);
  // Without an active attempt, a second close falls back to fresh counters and cannot add the same
  // spending again.
  record.ActiveAttempt.reset();
  return {bulbs, purchases};
}

// Nothing is remembered here, so each call made during a wait sends the event again with the
// seconds then left.
Task<> ZibboQuestAnalytics::RecordUnavailableAsync(ZibboQuestSnapshotPtr snapshot,
                                                   CancellationToken token) {
  token.ThrowIfCancelled();
  if (!snapshot) co_return;
  if (const auto unavailable = TryResolveUnavailable(*snapshot))
    _eventSink->Send(Names::EventUnavailable,
                     {StringParam("reason", unavailable->first),
                      LongParam("seconds_remaining", unavailable->second)});
}

Task<> ZibboQuestAnalytics::RecordRunStartedAsync(ZibboQuestSnapshotPtr snapshot,
                                                  std::string source, CancellationToken token) {
  token.ThrowIfCancelled();
  if (!snapshot || IsBlank(snapshot->RunId)) co_return;
  co_await EnsureInitializedAsync(token);
  ZibboQuestAnalyticsSaveData record = co_await LoadForRunAsync(snapshot->RunId, token);
  // The stored flag is what makes this event go out once per run, even after a restart.
  if (record.StartSent) co_return;
  record.StartSent = true;
  const ZibboQuestAnalyticsLevelContext level = _levelContextProvider->GetCurrentLevelContext();
  _eventSink->Send(Names::EventStart,
                   {LongParam("winner_count", snapshot->SelectedWinnerCount),
                    LongParam("total_bulbs", _counterProvider->TotalBulbs()),
                    StringParam("level_no", FormatLevelNo(level.LevelNo)),
                    StringParam("level_id", level.LevelId), StringParam("source", source)});
  co_await _storage->SaveAsync(record, token);
}

Task<> ZibboQuestAnalytics::RecordLevelStartedAsync(ZibboQuestSnapshotPtr snapshot, int levelNo,
                                                    std::string levelId, CancellationToken token) {
  token.ThrowIfCancelled();
  // Levels outside an active run leave both the event stream and the stored record untouched.
  if (!snapshot || IsBlank(snapshot->RunId) || snapshot->EntryState != ZibboQuestEntryState::Active)
    co_return;
  co_await EnsureInitializedAsync(token);
  ZibboQuestAnalyticsSaveData record = co_await LoadForRunAsync(snapshot->RunId, token);
  ZibboQuestAnalyticsAttemptSaveData attempt{snapshot->RunId,
                                             ResolveAttemptStep(snapshot.get()),
                                             std::max(0, levelNo),
                                             IsBlank(levelId) ? Names::UnknownLevelId : levelId,
                                             _counterProvider->CurrentLevelBulbsSpent(),
                                             _counterProvider->ConfirmedPurchaseCount(),
                                             snapshot->GeneratedAtUtc};
  // Replaces an attempt that was never closed, whose spending is then not added to the totals.
  // There is no sent flag, as a run has many level starts.
  record.ActiveAttempt = attempt;
  _eventSink->Send(Names::EventLevelStart,
                   {StringParam("tower_step", FormatStep(attempt.TowerStep)),
                    StringParam("level_no", FormatLevelNo(attempt.LevelNo)),
                    StringParam("level_id", attempt.LevelId)});
  co_await _storage->SaveAsync(record, token);
}

Task<> ZibboQuestAnalytics::RecordLevelCompletedAsync(ZibboQuestSnapshotPtr before,
                                                      ZibboQuestSnapshotPtr after,
                                                      CancellationToken token) {
  token.ThrowIfCancelled();
  if (!before || IsBlank(before->RunId) || !DidAdvance(before.get(), after.get())) co_return;
  co_await EnsureInitializedAsync(token);
  ZibboQuestAnalyticsSaveData record = co_await LoadForRunAsync(before->RunId, token);
  // The earlier snapshot is passed because the step is worked out as one above the player's.
  // Moving from 2 to 3 completes step 3; the later snapshot would give 4.
  const ZibboQuestAnalyticsAttemptSaveData attempt = ResolveAttempt(record, before.get());
  const auto [bulbs, purchases] = CloseAttempt(record, attempt);
  _eventSink->Send(
      Names::EventLevelComplete,
      {StringParam("tower_step", FormatStep(attempt.TowerStep)), LongParam("bulbs_spent", bulbs),
       LongParam("iap_count", purchases), StringParam("level_no", FormatLevelNo(attempt.LevelNo)),
       StringParam("level_id", attempt.LevelId)});
  co_await _storage->SaveAsync(record, token);
}

Task<> ZibboQuestAnalytics::RecordRunFailedAsync(ZibboQuestSnapshotPtr before,
                                                 ZibboQuestSnapshotPtr after,
                                                 ZibboQuestAnalyticsFailReason reason,
                                                 CancellationToken token) {
  token.ThrowIfCancelled();
  const std::string runId = ResolveRunId(before.get(), after.get());
  if (IsBlank(runId) || !ZibboQuestSnapshotPolicy::IsTerminalFailure(after.get())) co_return;
  co_await EnsureInitializedAsync(token);
  ZibboQuestAnalyticsSaveData record = co_await LoadForRunAsync(runId, token);
  // A run ends one way: once either a fail or a completion is recorded, both are shut out.
  if (record.FailSent || record.CompleteSent) co_return;
  // The attempt's step is best taken from before the failure; the later snapshot serves when there
  // is no earlier one.
  const ZibboQuestAnalyticsAttemptSaveData attempt =
      ResolveAttempt(record, before ? before.get() : after.get());
  const auto [bulbs, purchases] = CloseAttempt(record, attempt);
  record.FailSent = true;
  _eventSink->Send(
      Names::EventFail,
      {StringParam("reason", ResolveFailReason(reason, after.get())),
       StringParam("tower_step", FormatStep(attempt.TowerStep)), LongParam("bulbs_spent", bulbs),
       LongParam("iap_count", purchases), StringParam("level_no", FormatLevelNo(attempt.LevelNo)),
       StringParam("level_id", attempt.LevelId),
       LongParam("duration_seconds", ResolveDurationSeconds(before.get(), after.get()))});
  co_await _storage->SaveAsync(record, token);
}

Task<> ZibboQuestAnalytics::RecordRunCompletedAsync(ZibboQuestSnapshotPtr before,
                                                    ZibboQuestSnapshotPtr after,
                                                    CancellationToken token) {
  token.ThrowIfCancelled();
  // The run counts as complete as soon as its reward is ready, before it is claimed.
  if (!after || after->EntryState != ZibboQuestEntryState::RewardReady || IsBlank(after->RunId))
    co_return;
  co_await EnsureInitializedAsync(token);
  ZibboQuestAnalyticsSaveData record = co_await LoadForRunAsync(after->RunId, token);
  if (record.CompleteSent || record.FailSent) co_return;
  // Dropped without being closed, so its spending is not added to the totals. The last level's
  // completion therefore has to be recorded before the run's, or its bulbs and purchases are left
  // out below.
  record.ActiveAttempt.reset();
  record.CompleteSent = true;
  _eventSink->Send(
      Names::EventComplete,
      {LongParam("winner_count", after->SelectedWinnerCount),
       LongParam("duration_seconds", ResolveDurationSeconds(before.get(), after.get())),
       LongParam("bulbs_spent_total", record.BulbsSpentTotal),
       LongParam("iap_count_total", record.IapCountTotal)});
  co_await _storage->SaveAsync(record, token);
}

}  // namespace pondero
