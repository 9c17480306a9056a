/*
 * Decides what the arena has due at a stop and keeps the latest win for stops to wait on. The
 * rules work only from the snapshot and flags passed in, and a null snapshot means nothing is due.
 * Storing a win also starts a task that goes on to wait for the rank read. The arrival class
 * reacts once to a new stop: it starts a wait with a time limit, then requests maintenance at once
 * or spends the level score when the wait is over.
 */
#include "game/arena/flow/post_level_queue.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/arena/model/reward_book.h"
#include "game/arena/runtime/arena_runtime.h"

namespace pondero {

namespace Rules = ZibboArenaFlowStopRules;

std::optional<ZibboArenaLevelResultData> Rules::ScoreToShow(const ZibboArenaSnapshot* snapshot) {
  return snapshot ? snapshot->UnshownLevelResult : std::nullopt;
}

bool Rules::IsResultDue(const ZibboArenaSnapshot* snapshot) {
  if (!snapshot || !snapshot->EndedRecord || !snapshot->EndedRecord->FinalRank) return false;
  // A result that was already shown stays due while a rank reward or another ended reward is still
  // pending.
  return !snapshot->EndedRecord->ResultShown || snapshot->PendingRankReward ||
         !snapshot->PendingEndedRewards.empty();
}

std::optional<ZibboArenaPendingReward> Rules::EntryBonusOf(const ZibboArenaSnapshot* snapshot) {
  if (!snapshot || !snapshot->OpenRecord || !snapshot->PendingEntryBonus) return std::nullopt;
  // The bonus counts only if its id matches the one built for the open record's player, so a bonus
  // left from another record is ignored.
  if (snapshot->PendingEntryBonus->RewardId !=
      ZibboArenaRewardIds::Entry(snapshot->OpenRecord->PlayerId)) {
    return std::nullopt;
  }
  return snapshot->PendingEntryBonus;
}

// The intro is due again while its bonus is unpaid, even if it was shown. IsBoardDue refuses in
// exactly these cases, so one snapshot never makes both due.
bool Rules::IsIntroDue(const ZibboArenaSnapshot* snapshot) {
  return snapshot && snapshot->OpenRecord &&
         (!snapshot->OpenRecord->IntroShown || EntryBonusOf(snapshot).has_value());
}

bool Rules::IsBoardDue(const ZibboArenaSnapshot* snapshot, bool offline) {
  if (!snapshot || !snapshot->OpenRecord || !snapshot->OpenRecord->IntroShown ||
      EntryBonusOf(snapshot)) {
    return false;
  }
  const ZibboArenaRecordView& open = *snapshot->OpenRecord;
  // A smaller rank is better: last known 3 against seen 5 is an improvement. Offline, or with
  // either rank absent, rank gives no reason to open.
  const bool rankImproved =
      !offline && open.LastKnownRank && open.SeenRank && *open.LastKnownRank < *open.SeenRank;
  // With this switch off, newly reached steps alone do not open the board, but a better rank still
  // does.
  if (!snapshot->AutoOpenOnStep) return rankImproved;
  return ZibboArenaPath::StepsReached(*open.Rules, open.SeenPathProgress) <
             open.Path.StepsReached ||
         rankImproved;
}

namespace {

struct Queue {
  ZibboArenaPostLevelQueue::Win latestWin = CompletedTask(std::optional<ZibboArenaWinOutcome>{});
  Task<> latestWinAndRank = CompletedTask();
};

Queue& TheQueue() { return Global<Queue>(); }

}  // namespace

void ZibboArenaPostLevelQueue::Store(Win win) {
  TheQueue().latestWin = win;
  TheQueue().latestWinAndRank = WinThenRankAsync(win);
}

ZibboArenaPostLevelQueue::Win ZibboArenaPostLevelQueue::LatestWin() { return TheQueue().latestWin; }
Task<> ZibboArenaPostLevelQueue::LatestWinAndRank() { return TheQueue().latestWinAndRank; }
void ZibboArenaPostLevelQueue::ClearStaticState() { TheQueue() = {}; }

Task<> ZibboArenaPostLevelQueue::WinThenRankAsync(Win win) {
  if (!win.IsDone()) co_await WhenAny(win);
  // A win that failed, was empty or was not counted ends the wait here, without looking for a rank
  // read.
  if (!win.Succeeded() || !win.Result() || !win.Result()->IsCounted()) {
    static_cast<void>(win.Error());
    co_return;
  }
  Task<> rank;
  try {
    rank = ZibboArenaRuntime::Service()->WinRankRead();
  } catch (const std::exception& error) {
    Log::Error("{}: reading the win's rank wait failed: {}", "ZibboArenaPostLevelQueue",
               error.what());
    co_return;
  }
  if (!rank.IsDone()) co_await WhenAny(rank);
  static_cast<void>(rank.Error());
}

ZibboArenaStopArrival::ZibboArenaStopArrival(
    std::function<void(const std::string&)> requestMaintenance, std::function<Task<>()> latestWin,
    std::function<Task<>(double)> delayAsync, double winWaitLimitSeconds,
    std::function<void()> spendLevelScore)
    : _requestMaintenance(std::move(requestMaintenance)),
      _latestWin(std::move(latestWin)),
      _delayAsync(std::move(delayAsync)),
      _limit(winWaitLimitSeconds),
      _spendLevelScore(std::move(spendLevelScore)) {
  if (!_requestMaintenance) throw ArgumentError("requestMaintenance is required.");
  if (!_latestWin) throw ArgumentError("latestWin is required.");
  if (!_delayAsync) throw ArgumentError("delayAsync is required.");
  if (!_spendLevelScore) throw ArgumentError("spendLevelScore is required.");
}

Task<> ZibboArenaStopArrival::StartWinWait() {
  const Task<> latest = _latestWin();
  if (latest.IsDone()) co_return;
  // The limit ends only this wait; the win's own task is not cancelled.
  co_await WhenAny(latest, _delayAsync(_limit));
}

void ZibboArenaStopArrival::Note(const std::optional<FlowStopContext>& context) {
  // Noting the same stop again does nothing, so the wait and its follow-up start once per arrival.
  if (!context || _lastStop == context->stopId) return;
  _lastStop = context->stopId;
  const Task<> wait = StartWinWait();
  if (context->host != FlowStopHostKind::LevelEnd) {
    // Set before the request, so that anything the request runs already finds the new wait.
    WinWait = wait;
    _requestMaintenance("home_arrival");
    return;
  }
  // WinWait covers the spending as well, so whoever awaits it continues after the score was spent
  // or the attempt failed. The score is also spent when the limit ran out before the win was done.
  WinWait = Run([wait, spend = _spendLevelScore]() -> Task<> {
    co_await wait;
    try {
      spend();
    } catch (const std::exception& error) {
      Log::Error("{}: spending the level score failed: {}", "ZibboArenaStopArrival", error.what());
    }
  });
}

}  // namespace pondero
