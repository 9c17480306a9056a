/*
 * Brings the server's score for the current user's records up to the local one, in passes that run
 * one after another. A pass takes due records by end time and stays with one until it is confirmed
 * or dropped; a failure ends the pass. Progress lives on the record and is saved as it changes, so
 * a later pass can pick it up. NeedsServerCheck decides whether the server is first asked for its
 * score or sent the total. After a server call the retired flag is read before the record is
 * touched.
 */
#include "game/arena/model/score_submitter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "game/arena/model/arena_waits.h"

namespace pondero {

// Beyond the fifth failure the delay stays the same: 1 reads index 0 and gives 5 seconds, 7 is cut
// to 5 and gives 120.
TimeSpan ZibboArenaRetrySchedule::DelayAfter(int consecutiveFailures) {
  static constexpr std::array<double, 5> kSeconds = {5, 15, 30, 60, 120};
  if (consecutiveFailures < 1) return TimeSpan::Zero();
  return TimeSpan::FromSeconds(kSeconds[std::min(consecutiveFailures, 5) - 1]);
}

ZibboArenaScoreSubmitter::ZibboArenaScoreSubmitter(
    std::shared_ptr<IZibboArenaTournamentClient> tournament,
    std::shared_ptr<IZibboArenaClock> clock, std::shared_ptr<IZibboArenaEventObserver> observer,
    ZibboArenaServiceCallbacks callbacks)
    : _tournament(std::move(tournament)),
      _clock(std::move(clock)),
      _observer(std::move(observer)),
      _callbacks(std::move(callbacks)) {}

// A set DroppedReason rules the record out, even if its score rises afterwards.
bool ZibboArenaScoreSubmitter::NeedsSubmit(const ZibboArenaRecordData& record) {
  return !record.DroppedReason && record.ServerScore < record.Score;
}

bool ZibboArenaScoreSubmitter::HasUnsent() {
  return std::ranges::any_of(_callbacks.currentUserRecords(),
                             [](const auto& record) { return NeedsSubmit(*record); });
}

Task<ZibboArenaSubmitPassResult> ZibboArenaScoreSubmitter::RunPassAsync(CancellationToken token) {
  const Task<ZibboArenaSubmitPassResult> pass = NextPass();
  if (!token.CanBeCancelled()) return pass;
  // Cancelling ends this caller's wait alone; the pass may be shared with others and does not get
  // the token.
  return Run([pass, token]() -> Task<ZibboArenaSubmitPassResult> {
    co_await AwaitUnlessCancelled(pass, token);
    co_return pass.Result();
  });
}

Task<> ZibboArenaScoreSubmitter::FlushAsync(TimeSpan maxWait, CancellationToken token) {
  const Task<ZibboArenaSubmitPassResult> pass = NextPass();
  co_await EndsWithinUnlessCancelled(pass, maxWait.TotalSeconds(), token);
}

// A queued pass has not collected its records yet, so joining it covers scores changed up to now.
// A running pass may already be past them, so a new one is queued behind it.
Task<ZibboArenaSubmitPassResult> ZibboArenaScoreSubmitter::NextPass() {
  if (_queuedPass) return *_queuedPass;
  if (!_runningPass) return RunOnePassAsync();
  _queuedPass = RunAfterRunningPassAsync(_runningPass->GetTask());
  return *_queuedPass;
}

Task<ZibboArenaSubmitPassResult> ZibboArenaScoreSubmitter::RunAfterRunningPassAsync(
    Task<> running) {
  if (!running.IsDone()) co_await WhenAny(running);
  // Cleared before the pass starts, so that a request made during it queues a new pass instead of
  // joining one already under way.
  _queuedPass.reset();
  co_return co_await RunOnePassAsync();
}

Task<ZibboArenaSubmitPassResult> ZibboArenaScoreSubmitter::RunOnePassAsync() {
  const TaskSource<> signal;
  _runningPass = signal;
  ZibboArenaSubmitPassResult result = ZibboArenaSubmitPassResult::StoppedOffline;
  try {
    result = co_await SubmitAllAsync();
    if (result == ZibboArenaSubmitPassResult::StoppedOffline) {
      ++ConsecutiveFailures;
    } else {
      // A pass cut short by retirement reports NothingToSend and so resets the count as well.
      ConsecutiveFailures = 0;
    }
  } catch (const std::exception& error) {
    Log::Exception(error);
    ++ConsecutiveFailures;
    result = ZibboArenaSubmitPassResult::StoppedOffline;
  }
  // Cleared before the signal, because the queued pass it wakes puts its own source here.
  _runningPass.reset();
  signal.TrySetResult();
  co_return result;
}

Task<ZibboArenaSubmitPassResult> ZibboArenaScoreSubmitter::SubmitAllAsync() {
  if (_callbacks.isRetired()) co_return ZibboArenaSubmitPassResult::NothingToSend;
  List<ZibboArenaRecordPtr> due;
  for (const auto& record : _callbacks.currentUserRecords()) {
    if (NeedsSubmit(*record)) due.push_back(record);
  }
  std::ranges::stable_sort(due, [](const auto& a, const auto& b) { return a->EndUtc < b->EndUtc; });
  if (due.empty()) co_return ZibboArenaSubmitPassResult::NothingToSend;
  for (const auto& record : due) {
    if (!co_await SubmitRecordAsync(record)) {
      co_return _callbacks.isRetired() ? ZibboArenaSubmitPassResult::NothingToSend
                                       : ZibboArenaSubmitPassResult::StoppedOffline;
    }
  }
  co_return ZibboArenaSubmitPassResult::AllConfirmed;
}

Task<bool> ZibboArenaScoreSubmitter::SubmitRecordAsync(ZibboArenaRecordPtr record) {
  // One record may need several turns: a check can find points missing and lead to a send, and a
  // win during a send puts Score ahead again. After a drop, NeedsSubmit ends the loop.
  while (true) {
    if (!NeedsSubmit(*record)) co_return true;
    if (_callbacks.isRetired()) co_return false;
    if (_clock->UtcNow() >= record->EndUtc) {
      Drop(*record, ZibboArenaDropReason::ArenaEnded);
      continue;
    }
    const bool settled = record->NeedsServerCheck ? co_await CheckServerScoreAsync(record)
                                                  : co_await SendScoreAsync(record);
    if (!settled) co_return false;
  }
}

// Finds out what an earlier send achieved. With 40 on the server and 55 here, ServerScore becomes
// 40 and the next turn sends; with 55 on the server the record is confirmed without another send.
Task<bool> ZibboArenaScoreSubmitter::CheckServerScoreAsync(ZibboArenaRecordPtr record) {
  ZibboArenaCallResult<ZibboArenaServerPlayer> reply;
  try {
    reply = co_await _tournament->GetActivePlayerAsync(record->TournamentId, {});
  } catch (...) {
    if (!_callbacks.isRetired()) RecordFailure(*record);
    throw;
  }
  if (_callbacks.isRetired()) co_return false;
  if (!reply.IsSuccess()) {
    RecordFailure(*record);
    co_return false;
  }
  if (!reply.Value) {
    Drop(*record, ZibboArenaDropReason::ArenaEnded);
    co_return true;
  }
  _clock->Observe(reply.Value->ServerNowUtc);
  // With another player id the reply does not belong to this record, so its score must not be
  // copied.
  if (reply.Value->PlayerId != record->PlayerId) {
    Drop(*record, ZibboArenaDropReason::ArenaEnded);
    co_return true;
  }
  record->NeedsServerCheck = false;
  record->ServerScore = reply.Value->Score;
  if (record->ServerScore < record->Score) {
    _callbacks.save();
  } else {
    MarkConfirmed(*record);
  }
  co_return true;
}

Task<bool> ZibboArenaScoreSubmitter::SendScoreAsync(ZibboArenaRecordPtr record) {
  // Kept apart because Score may grow during the call. If 40 is sent and 55 reached meanwhile,
  // ServerScore becomes 40 and the loop sends again.
  const int64_t score = record->Score;
  // Whatever becomes of the call, the next pass first asks what arrived.
  record->NeedsServerCheck = true;
  // Saved ahead of the send, so that the flag is still set if the app closes before the reply.
  _callbacks.save();
  if (_callbacks.isRetired()) co_return false;
  ZibboArenaCallResult<ZibboArenaServerPlayer> reply;
  try {
    reply = co_await _tournament->SubmitScoreAsync(record->PlayerId, score, {});
  } catch (...) {
    if (!_callbacks.isRetired()) RecordFailure(*record);
    throw;
  }
  if (_callbacks.isRetired()) co_return false;
  if (reply.IsSuccess()) {
    record->ServerScore = score;
    MarkConfirmed(*record);
    if (reply.Value && !_callbacks.isRetired()) _clock->Observe(reply.Value->ServerNowUtc);
    co_return true;
  }
  if (reply.Status == ZibboArenaCallStatus::Rejected) {
    DropRefused(*record, score, reply.Rejection, reply.Detail);
    co_return true;
  }
  RecordFailure(*record);
  co_return false;
}

// Attempts and delay are read before their fields are cleared, because the observer is told last.
// Without a failed attempt it hears nothing.
void ZibboArenaScoreSubmitter::MarkConfirmed(ZibboArenaRecordData& record) {
  const int attempts = record.SubmitAttempts;
  const TimeSpan delay = record.FirstUnconfirmedAtUtc
                             ? _clock->UtcNow() - *record.FirstUnconfirmedAtUtc
                             : TimeSpan::Zero();
  record.FirstUnconfirmedAtUtc.reset();
  record.SubmitAttempts = 0;
  record.NeedsServerCheck = false;
  _callbacks.save();
  if (attempts >= 1) {
    const TimeSpan reported = std::max(delay, TimeSpan::Zero());
    _callbacks.notify([&] { _observer->OnSubmitRecovered(attempts, reported); });
  }
}

void ZibboArenaScoreSubmitter::RecordFailure(ZibboArenaRecordData& record) {
  record.NeedsServerCheck = true;
  ++record.SubmitAttempts;
  // Set by the first failure alone, so the reported delay spans all the attempts.
  if (!record.FirstUnconfirmedAtUtc) record.FirstUnconfirmedAtUtc = _clock->UtcNow();
  _callbacks.save();
}

void ZibboArenaScoreSubmitter::DropRefused(ZibboArenaRecordData& record, int64_t score,
                                           ZibboArenaRejection rejection,
                                           const std::optional<std::string>& detail) {
  if (rejection == ZibboArenaRejection::GroupClosed) {
    Drop(record, ZibboArenaDropReason::ArenaEnded);
    return;
  }
  Log::Error(
      "ZibboArenaScoreSubmitter: the server refused the score {} of match {} ({}: {}); its unsent "
      "points are dropped.",
      score, record.MatchId.ToHex(), EnumName(rejection), detail.value_or(""));
  Drop(record, rejection == ZibboArenaRejection::ScoreAboveCap ? ZibboArenaDropReason::MaxScore
                                                               : ZibboArenaDropReason::Rejected);
}

void ZibboArenaScoreSubmitter::Drop(ZibboArenaRecordData& record, ZibboArenaDropReason reason) {
  // What the server already has is not lost: a score of 55 with 40 confirmed drops 15.
  const int64_t unsent = record.Score - record.ServerScore;
  record.NeedsServerCheck = false;
  record.DroppedReason = reason;
  record.DroppedPoints = unsent;
  _callbacks.save();
  _callbacks.notify([&] { _observer->OnSubmitDropped(reason, unsent); });
}

}  // namespace pondero
