/*
 * Loads a match's ranking, adds names and avatars, and stores the result in the record. LoadAsync
 * only waits for ReadAsync, which fetches the ranks, has CacheProfilesAsync fill the shared
 * profile cache, then builds the rows from both. After each of these awaits ReadAsync asks whether
 * the loader is retired, so that a late reply neither changes the record nor saves it.
 */
#include "game/arena/model/board_loader.h"

#include <set>

#include "engine/base/log.h"
#include "game/arena/model/arena_waits.h"

namespace pondero {

// The size must be at least 1, as the loop advances by it. 120 ids with a size of 50 give batches
// of 50, 50 and 20; no ids give no batches.
std::vector<std::vector<Guid>> InBatches(const std::vector<Guid>& ids, size_t size) {
  std::vector<std::vector<Guid>> batches;
  for (size_t start = 0; start < ids.size(); start += size) {
    batches.emplace_back(
        ids.begin() + static_cast<std::ptrdiff_t>(start),
        ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), start + size)));
  }
  return batches;
}

ZibboArenaBoardLoader::ZibboArenaBoardLoader(
    std::shared_ptr<IZibboArenaTournamentClient> tournament,
    std::shared_ptr<IZibboArenaProfileDirectory> profiles, std::shared_ptr<IZibboArenaClock> clock,
    std::function<void()> save, std::function<bool()> isRetired)
    : _tournament(std::move(tournament)),
      _profiles(std::move(profiles)),
      _clock(std::move(clock)),
      _save(std::move(save)),
      _isRetired(std::move(isRetired)) {}

List<ZibboArenaBoardRow> ZibboArenaBoardLoader::ToRows(const List<ZibboArenaBoardRowData>& rows) {
  List<ZibboArenaBoardRow> converted;
  for (const auto& row : rows) {
    converted.push_back(
        {row.Rank, row.Score, row.UserId, row.DisplayName, row.AvatarIndex, row.IsSelf});
  }
  return converted;
}

Task<ZibboArenaBoard> ZibboArenaBoardLoader::LoadAsync(ZibboArenaRecordPtr record,
                                                       CancellationToken token) {
  // The token is not passed to the read, only to the wait below, and the read holds its own share
  // of the record.
  const Task<ZibboArenaBoard> read = ReadAsync(record);
  co_await AwaitUnlessCancelled(read, token);
  co_return read.Result();
}

Task<ZibboArenaBoard> ZibboArenaBoardLoader::ReadAsync(ZibboArenaRecordPtr record) {
  if (_isRetired()) co_return EmptyBoard();
  const auto reply = co_await _tournament->GetRanksAsync(record->MatchId, {});
  if (_isRetired()) co_return EmptyBoard();
  // A refusal only adds this warning; it then takes the same way out as other failures.
  if (reply.Status == ZibboArenaCallStatus::Rejected) {
    Log::Warning(
        "ZibboArenaBoardLoader: the server refused reading the ranks of match {} ({}: {}); the "
        "last loaded board is shown.",
        record->MatchId.ToHex(), EnumName(reply.Rejection), reply.Detail.value_or(""));
  }
  // A success without a value counts as a failure. The record stays untouched, so the board
  // returned keeps the time of its last good read, or is empty if none was stored.
  if (!reply.IsSuccess() || !reply.Value) {
    co_return ZibboArenaBoard{
        record->LastBoard ? ToRows(*record->LastBoard) : List<ZibboArenaBoardRow>{}, true,
        record->LastBoardAtUtc};
  }
  std::vector<Guid> users;
  for (const auto& row : *reply.Value) users.push_back(row.UserId);
  co_await CacheProfilesAsync(users, record->UserId);
  if (_isRetired()) co_return EmptyBoard();

  List<ZibboArenaBoardRowData> rows;
  for (const auto& row : *reply.Value) {
    const auto profile = _profileCache.find(row.UserId);
    // A user whose profile could not be fetched keeps the row, with no name and avatar 0.
    rows.push_back({row.Rank, row.Score, row.UserId,
                    profile == _profileCache.end() ? std::nullopt : profile->second.DisplayName,
                    profile == _profileCache.end() ? 0 : profile->second.AvatarIndex,
                    row.UserId == record->UserId});
  }
  record->LastBoard = rows;
  record->LastBoardAtUtc = _clock->UtcNow();
  const auto own = std::ranges::find_if(rows, [](const auto& row) { return row.IsSelf; });
  // A board without the user's own row clears the known rank instead of keeping the old one.
  record->LastKnownRank = own == rows.end() ? std::nullopt : std::optional<int>(own->Rank);
  _save();
  co_return ZibboArenaBoard{ToRows(rows), false, record->LastBoardAtUtc};
}

Task<> ZibboArenaBoardLoader::CacheProfilesAsync(std::vector<Guid> userIds, Guid self) {
  std::vector<Guid> wanted;
  std::set<Guid> seen;
  for (const Guid& id : userIds) {
    if (!seen.insert(id).second) continue;
    // The user's own profile is fetched on every load, others only until cached. Of 120 users with
    // 60 others cached, 60 are wanted, in requests of 50 and 10.
    if (id == self || !_profileCache.contains(id)) wanted.push_back(id);
  }
  for (const auto& batch : InBatches(wanted, MAX_PROFILES_PER_REQUEST)) {
    if (_isRetired()) co_return;
    const auto reply = co_await _profiles->GetProfilesAsync(batch, {});
    if (_isRetired()) co_return;
    // One failed batch does not stop the rest; its users stay uncached and are asked for again on
    // the next load that lists them.
    if (!reply.IsSuccess() || !reply.Value) continue;
    for (const auto& [id, profile] : *reply.Value) _profileCache[id] = profile;
  }
}

}  // namespace pondero
