/*
 * Gives ended records of the current user their final rank, oldest end first. A record's match
 * state is read first, and its ranks are fetched once that state is Finished. The player's row
 * then sets rank, score and group size, the reward book adds the rank reward, the record is saved
 * and the observer is told, in that order. A set FinalRank, even 0, keeps the record out of later
 * runs. The retired flag is read again after both server calls, before anything is stored.
 */
#include "game/arena/model/final_ranks.h"

#include "engine/base/log.h"
#include "game/arena/model/arena_views.h"

namespace pondero {

ZibboArenaFinalRanks::ZibboArenaFinalRanks(std::shared_ptr<IZibboArenaTournamentClient> tournament,
                                           std::shared_ptr<IZibboArenaClock> clock,
                                           std::shared_ptr<ZibboArenaRewardBook> rewardBook,
                                           std::shared_ptr<IZibboArenaEventObserver> observer,
                                           ZibboArenaServiceCallbacks callbacks)
    : _tournament(std::move(tournament)),
      _clock(std::move(clock)),
      _rewardBook(std::move(rewardBook)),
      _observer(std::move(observer)),
      _callbacks(std::move(callbacks)) {}

Task<> ZibboArenaFinalRanks::ResolveAsync(CancellationToken token) {
  const DateTime now = _clock->UtcNow();
  // Collected before the first server call, since the user's records may change while the loop
  // waits.
  List<ZibboArenaRecordPtr> due;
  for (const auto& record : _callbacks.currentUserRecords()) {
    if (!record->FinalRank && record->EndUtc <= now) due.push_back(record);
  }
  std::ranges::stable_sort(due, [](const auto& a, const auto& b) { return a->EndUtc < b->EndUtc; });
  for (const auto& record : due) {
    token.ThrowIfCancelled();
    if (_callbacks.isRetired()) co_return;
    // False ends the whole run; records not reached keep an empty FinalRank and stay due for a
    // later call.
    if (!co_await ResolveRecordAsync(record)) co_return;
  }
}

template <class T>
bool ZibboArenaFinalRanks::ContinuesAfterRefusal(const ZibboArenaCallResult<T>& reply,
                                                 const ZibboArenaRecordData& record,
                                                 std::string_view what) {
  // A refusal concerns this one match, so the run may go on; after another kind of failure it
  // stops.
  if (reply.Status != ZibboArenaCallStatus::Rejected) return false;
  Log::Warning(
      "ZibboArenaFinalRanks: the server refused reading the {} of match {} ({}: {}); its final "
      "rank stays unread.",
      what, record.MatchId.ToHex(), EnumName(reply.Rejection), reply.Detail.value_or(""));
  return true;
}

Task<bool> ZibboArenaFinalRanks::ResolveRecordAsync(ZibboArenaRecordPtr record) {
  const auto match = co_await _tournament->GetMatchAsync(record->MatchId, {});
  if (_callbacks.isRetired()) co_return false;
  if (!match.IsSuccess()) co_return ContinuesAfterRefusal(match, *record, "state");
  if (!match.Value) co_return true;
  _clock->Observe(match.Value->ServerNowUtc);
  if (match.Value->Status != ZibboArenaMatchStatus::Finished) co_return true;
  const auto ranks = co_await _tournament->GetRanksAsync(record->MatchId, {});
  if (_callbacks.isRetired()) co_return false;
  if (!ranks.IsSuccess()) co_return ContinuesAfterRefusal(ranks, *record, "ranks");
  // An overlapping resolve may have stored it meanwhile.
  if (ranks.Value && !record->FinalRank) ApplyFinalRank(*record, *ranks.Value);
  co_return true;
}

void ZibboArenaFinalRanks::ApplyFinalRank(ZibboArenaRecordData& record,
                                          const List<ZibboArenaRankRow>& rows) {
  const auto own =
      std::ranges::find_if(rows, [&](const auto& row) { return row.UserId == record.UserId; });
  if (own == rows.end()) {
    Log::Warning(
        "ZibboArenaFinalRanks: the final ranks of match {} have no row for the player; the final "
        "rank is 0.",
        record.MatchId.ToHex());
  }
  // 0 is not the same as unset: it marks the record as resolved, and EarnedRankRewards gives
  // nothing for a rank below 1.
  record.FinalRank = own == rows.end() ? 0 : own->Rank;
  record.FinalScore = own == rows.end() ? 0 : own->Score;
  record.GroupSize = rows.Count();
  // Worked out apart from AddRankReward, whose result is also false when the id was added before.
  const bool earned = !ZibboArenaRewardBook::EarnedRankRewards(record).empty();
  // Comes before the save so that the rank and the added reward id are stored together.
  _rewardBook->AddRankReward(record);
  _callbacks.save();
  const auto view = ZibboArenaRecordProjection::ToView(&record);
  _callbacks.notify([&] { _observer->OnFinalRankResolved(*view, earned); });
}

}  // namespace pondero
