// The operations of the arena service that record no level: adoption, ranks, boards, healing and
// what the player has seen.
#include "engine/base/log.h"
#include "game/arena/model/arena_service.h"

namespace pondero {

namespace Records = ZibboArenaRecordProjection;

// Picks up a match the server already knows but the store lacks. The cheap local checks come
// first, then the event info, and the player request goes out only if all of them pass.
Task<> ZibboArenaService::AdoptSilentlyAsync(CancellationToken token) {
  if (_isRetired || _isSilentAdoptionSpent || !_identity->IsReady()) co_return;
  const Guid user = _identity->UserId();
  const ZibboArenaConfigPtr config = _config->Current();
  if (BaseCheck(*config) != ZibboArenaBaseCheck::Ok) co_return;
  const Guid tournament = config->TournamentIdFor(_isTestBuild);
  co_await RefreshEventInfoAsync(false, token);
  // Read after the wait, because the refresh may have taken long enough for the event to end.
  const DateTime now = _clock->UtcNow();
  const auto info = FreshEventInfo(tournament, now);
  if (_isRetired) co_return;
  // The window includes its start and excludes its end: at exactly EndUtc the event is over.
  const bool active = info && info->IsActive && info->StartUtc <= now && now < info->EndUtc;
  if (!active || OpenRecord(now) || !_clock->IsTrusted()) co_return;
  const auto reply = co_await _tournament->GetActivePlayerAsync(tournament, token);
  if (_isRetired || !reply.IsSuccess()) co_return;
  // Set before the value is looked at, so a reply that there is no player also ends the attempts
  // of this service.
  _isSilentAdoptionSpent = true;
  if (!reply.Value) co_return;
  // The server's time goes to the clock before UtcNow is compared with the match end below.
  _clock->Observe(reply.Value->ServerNowUtc);
  // A player with no points yet is left for the next win to join.
  if (reply.Value->Score > 0 && _clock->UtcNow() < reply.Value->MatchEndUtc &&
      !RecordOfMatch(reply.Value->MatchId)) {
    AdoptScoredPlayer(*reply.Value, user, tournament, config->Rules, 0);
  }
}

bool ZibboArenaService::HasUnreadFinalRank() {
  if (_isRetired) return false;
  const DateTime now = _clock->UtcNow();
  return std::ranges::any_of(CurrentUserRecords(), [&](const auto& record) {
    // A match ending exactly now counts as ended, in line with the strict comparison used for a
    // running one.
    return !record->FinalRank && record->EndUtc <= now;
  });
}

Task<> ZibboArenaService::FlushSubmissionsAsync(TimeSpan maxWait, CancellationToken token) {
  return _submitter->FlushAsync(maxWait, token);
}

Task<> ZibboArenaService::ResolveFinalRanksAsync(CancellationToken token) {
  return _finalRanks->ResolveAsync(token);
}

Task<ZibboArenaBoard> ZibboArenaService::LoadBoardOf(ZibboArenaRecordPtr record,
                                                     bool waitForSubmissions,
                                                     CancellationToken token) {
  // Sending first lets the loaded board include the player's newest points.
  if (waitForSubmissions) {
    co_await _submitter->FlushAsync(TimeSpan::FromSeconds(BOARD_SUBMIT_WAIT_SECONDS), token);
  }
  co_return co_await _boardLoader->LoadAsync(record, token);
}

Task<ZibboArenaBoard> ZibboArenaService::LoadBoardAsync(CancellationToken token) {
  const auto open = _isRetired ? nullptr : OpenRecord(_clock->UtcNow());
  // Not a coroutine itself: it returns a finished task here or passes on the one from LoadBoardOf.
  if (!open) return CompletedTask(ZibboArenaBoardLoader::EmptyBoard());
  return LoadBoardOf(open, true, token);
}

Task<ZibboArenaBoard> ZibboArenaService::LoadBoardAsync(Guid match, CancellationToken token) {
  const auto record = _isRetired ? nullptr : RecordOfMatch(match);
  if (!record) return CompletedTask(ZibboArenaBoardLoader::EmptyBoard());
  // After the end the wait is skipped and the board is loaded straight away.
  return LoadBoardOf(record, _clock->UtcNow() < record->EndUtc, token);
}

void ZibboArenaService::MarkRankStale(Guid match) {
  if (_isRetired) return;
  _staleRankMatchId = match;
  ++_staleRankVersion;
  // A signal that already exists is kept, so earlier waiters are released together with those of
  // the newer win.
  if (!_winRankRead) _winRankRead.emplace(Resume::Deferred);
}

void ZibboArenaService::CompleteWinRankRead() {
  if (!_winRankRead) return;
  // The signal is copied and the member cleared before completion, so code resumed by it finds no
  // pending read and a new mark can create a fresh signal.
  const TaskSource<> signal = *_winRankRead;
  _winRankRead.reset();
  signal.TrySetResult();
}

Task<> ZibboArenaService::WinRankRead() {
  return _winRankRead ? _winRankRead->GetTask() : CompletedTask();
}

Task<> ZibboArenaService::LoadWinRankAsync(CancellationToken token) {
  if (_isRetired || !_staleRankMatchId) co_return;
  if (_submitter->HasUnsent()) {
    // The rank is read once the score is sent; a failing submitter lets the screens go on.
    if (_submitter->ConsecutiveFailures > 0) CompleteWinRankRead();
    co_return;
  }
  // Remembered before the wait, to notice a stale mark made during it.
  const int version = _staleRankVersion;
  std::exception_ptr failure;
  const auto open = OpenRecord(_clock->UtcNow());
  // If the stale match is no longer the open one, nothing is loaded, yet the mark is cleared and
  // the waiters are released below.
  if (open && open->MatchId == _staleRankMatchId) {
    try {
      co_await LoadBoardAsync(token);
    } catch (...) {
      // Held back until the state is settled; throwing at once would leave the waiters without a
      // signal.
      failure = std::current_exception();
    }
  }
  // A newer win during the load keeps the read waiting for that win's rank.
  if (_staleRankVersion == version) {
    _staleRankMatchId.reset();
    CompleteWinRankRead();
  }
  if (failure) std::rethrow_exception(failure);
}

void ZibboArenaService::HealPendingRewards() {
  if (_isRetired) return;
  bool added = false;
  // The compound assignment calls the reward book for each record, even after one has already
  // reported an addition, and one save covers them all.
  for (const auto& record : CurrentUserRecords()) added |= _rewardBook->AddMissingRewards(*record);
  if (added) Save();
}

void ZibboArenaService::MarkLevelResultShown(const std::string& key) {
  if (_isRetired || key.empty()) return;
  for (const auto& record : CurrentUserRecords()) {
    if (record->LastResult && record->LastResult->Key == key) {
      // Repeating the call for the same key writes nothing.
      if (record->LastShownResultKey != key) {
        record->LastShownResultKey = key;
        Save();
      }
      return;
    }
  }
}

void ZibboArenaService::MarkIntroShown(Guid match) {
  const auto record = RecordOfMatch(match);
  if (_isRetired || !record || record->IntroShown) return;
  record->IntroShown = true;
  Save();
}

void ZibboArenaService::MarkResultShown(Guid match) {
  const auto record = RecordOfMatch(match);
  if (_isRetired || !record || record->ResultShown) return;
  record->ResultShown = true;
  Save();
}

void ZibboArenaService::MarkTutorialShown() {
  if (_isRetired || _store->TutorialShown) return;
  _store->TutorialShown = true;
  Save();
}

// Stores what the player last saw, to compare with later values. Path progress is taken from the
// record, rank and score from the board.
void ZibboArenaService::MarkBoardSeen(Guid match, const ZibboArenaBoard& board) {
  const auto record = RecordOfMatch(match);
  if (_isRetired || !record) return;
  const int64_t progress = Records::PathProgress(*record);
  // Starting from the old values means an offline board, or one without the player's own row,
  // keeps the rank and score seen before.
  std::optional<int> rank = record->SeenRank;
  std::optional<int64_t> score = record->SeenScore;
  if (!board.IsOffline) {
    const auto own = std::ranges::find_if(board.Rows, [](const auto& row) { return row.IsSelf; });
    if (own != board.Rows.end()) {
      rank = own->Rank;
      score = own->Score;
    }
  }
  // Saves only on a difference. With rank 5 and score 300 already stored, a board showing rank 4
  // and 300 is saved, while the same board shown again is not.
  if (record->SeenPathProgress == progress && rank == record->SeenRank &&
      score == record->SeenScore) {
    return;
  }
  record->SeenRank = rank;
  record->SeenScore = score;
  record->SeenPathProgress = progress;
  Save();
}

}  // namespace pondero
