/*
 * Simulates the tournament service in memory, along with a movable clock and a profile directory.
 * Each service operation runs through Handle, which counts the call, applies an outage or a queued
 * fault, and otherwise hands the operation one reading of the server time. Joining creates the
 * players and groups that the score, match and rank operations then look up by id. Helpers such as
 * JoinAs and SetScore change the same records without passing through Handle, so they are neither
 * counted nor made to fail.
 */
#include "game/arena/fake/fake_tournament_server.h"

#include <fmt/format.h>

#include <algorithm>

namespace pondero {

namespace rules = platform::tournament;

FakeZibboArenaTournamentServer::FakeZibboArenaTournamentServer(
    FakeZibboArenaServerSettings settings, std::function<DateTime()> serverNow,
    std::function<Guid()> callingUserId)
    : _settings(std::move(settings)),
      _serverNow(std::move(serverNow)),
      _callingUserId(std::move(callingUserId)) {
  // An empty function would otherwise throw only at its first use, in the middle of some later
  // call.
  if (!_serverNow) throw ArgumentError("serverNow is required.");
  if (!_callingUserId) throw ArgumentError("callingUserId is required.");
}

// The order of the checks decides what a test sees. A cancelled call throws before it is counted,
// while an offline call is counted but leaves the fault queue alone, so a fault queued during an
// outage still waits for the first call after it. The time is read once, so everything one
// operation does shares the same instant.
template <class T, class Apply>
Task<ZibboArenaCallResult<T>> FakeZibboArenaTournamentServer::Handle(FakeZibboArenaCall call,
                                                                     const CancellationToken& token,
                                                                     Apply apply) {
  token.ThrowIfCancelled();
  ++_calls[call];
  using Result = ZibboArenaCallResult<T>;
  if (IsOffline) {
    co_return Result::Failure(ZibboArenaCallStatus::NoConnection,
                              "The fake server is offline; the call was not applied.");
  }
  const DateTime now = _serverNow();
  std::optional<FakeZibboArenaFault> fault;
  // Takes one fault per call, oldest first: after two FailNext calls for Join, the next two joins
  // that get past the offline check fail and the third goes through.
  if (auto& queue = _faults[call]; !queue.empty()) {
    fault = queue.front();
    queue.pop_front();
  }
  if (!fault) co_return apply(now);
  switch (*fault) {
    case FakeZibboArenaFault::TimeoutAfterApply:
      // The operation does run and its result is thrown away, so the state may have changed
      // although the caller sees NoConnection. A valid score of 120 sent under this fault is
      // stored, and a later read finds it.
      static_cast<void>(apply(now));
      co_return Result::Failure(ZibboArenaCallStatus::NoConnection,
                                "Simulated timeout after the call was applied.");
    case FakeZibboArenaFault::Reject:
      co_return Refuse<T>("Simulated rejection.");
    // NoConnection and TimeoutBeforeApply both end here, with the state untouched.
    default:
      co_return Result::Failure(ZibboArenaCallStatus::NoConnection,
                                "Simulated connection failure; the call was not applied.");
  }
}

// Copies the group's id and times into the reply and stamps it with the server time. The lookup by
// at() relies on Join storing a group before any player that points to it, and on nothing here
// erasing groups.
ZibboArenaServerPlayer FakeZibboArenaTournamentServer::ToServerPlayer(const Player& player,
                                                                      DateTime now) const {
  const Group& group = _groups.at(player.group);
  return {player.id, player.score, group.id, group.start, group.end, now};
}

// Finds the user's player whose group has not ended, or returns null. The end is exclusive: at the
// exact end time the group already counts as closed. The pointer leads into the map and stays
// valid while other players are added, since std::map does not move its entries.
const FakeZibboArenaTournamentServer::Player* FakeZibboArenaTournamentServer::OpenPlayerOf(
    Guid user, DateTime now) const {
  for (const auto& [id, player] : _players) {
    if (player.user == user && now < _groups.at(player.group).end) return &player;
  }
  return nullptr;
}

// Serves the test helpers, which throw on an unknown player, where the service operations answer
// with a rejection instead.
const FakeZibboArenaTournamentServer::Player& FakeZibboArenaTournamentServer::Require(
    Guid player) const {
  const auto found = _players.find(player);
  if (found == _players.end())
    throw ArgumentError(fmt::format("playerId: Unknown player {}.", player.ToString()));
  return found->second;
}

// Returns the id of the user's open player if there is one, so joining twice neither adds a second
// player nor resets the score. Otherwise it adds a player to the newest group of the running
// window, or to a new group when the rules ask for one.
Guid FakeZibboArenaTournamentServer::Join(Guid user, DateTime now) {
  const auto window = rules::RunningWindow(_settings, now);
  if (!window) throw InvalidOperationError("No arena is running.");
  if (const Player* open = OpenPlayerOf(user, now)) return open->id;
  // Groups are found by the start of their window, so a new window never fills a group of an
  // earlier one. Only the newest group is considered; older groups of the same window get no more
  // players.
  const auto newest = _newestGroupOfWindow.find(window->start);
  Group* group = newest == _newestGroupOfWindow.end() ? nullptr : &_groups.at(newest->second);
  // Without a group, now and 0 merely fill the arguments for its end and size; the flag before
  // them tells the rules that none exists.
  if (rules::NeedsNewGroup(_settings, group != nullptr, group ? group->end : now,
                           group ? group->players.Count() : 0, now)) {
    const Guid id = Guid::New();
    // The pointer to the new entry stays good for the push_back below, because later insertions
    // into a std::map leave its entries in place.
    group = &(_groups[id] = Group{id, now, rules::GroupEnd(_settings, *window, now), {}});
    _newestGroupOfWindow[window->start] = id;
  }
  const Guid id = Guid::New();
  // The player and the group's list must be written together: GetRanksAsync looks up each listed
  // id with at() and would throw on one that has no player.
  _players[id] = Player{id, user, group->id, 0, now};
  group->players.push_back(id);
  return id;
}

Task<ZibboArenaCallResult<ZibboArenaEventInfo>> FakeZibboArenaTournamentServer::GetEventInfoAsync(
    Guid tournament, CancellationToken token) {
  return Handle<ZibboArenaEventInfo>(FakeZibboArenaCall::EventInfo, token, [=, this](DateTime now) {
    if (tournament != _settings.TournamentId) {
      return Refuse<ZibboArenaEventInfo>(
          fmt::format("Unknown tournament {}.", tournament.ToString()));
    }
    if (const auto running = rules::RunningWindow(_settings, now)) {
      return ZibboArenaCallResult<ZibboArenaEventInfo>::Success(
          ZibboArenaEventInfo{true, running->start, running->end, now});
    }
    // With no arena running, the reply carries the times of the next window, or DateTime::Min()
    // for both when no window follows.
    const auto next = rules::NextWindow(_settings, now);
    return ZibboArenaCallResult<ZibboArenaEventInfo>::Success(ZibboArenaEventInfo{
        false, next ? next->start : DateTime::Min(), next ? next->end : DateTime::Min(), now});
  });
}

Task<ZibboArenaCallResult<ZibboArenaEventWindow>> FakeZibboArenaTournamentServer::GetNextEventAsync(
    Guid tournament, CancellationToken token) {
  return Handle<ZibboArenaEventWindow>(
      FakeZibboArenaCall::NextEvent, token, [=, this](DateTime now) {
        if (tournament != _settings.TournamentId) {
          return Refuse<ZibboArenaEventWindow>(
              fmt::format("Unknown tournament {}.", tournament.ToString()));
        }
        // A success without a value means that the server answered and no window is coming, which
        // a caller can tell apart from a failed call.
        const auto next = rules::NextWindow(_settings, now);
        return ZibboArenaCallResult<ZibboArenaEventWindow>::Success(
            next ? std::optional(ZibboArenaEventWindow{next->start, next->end, now})
                 : std::nullopt);
      });
}

Task<ZibboArenaCallResult<ZibboArenaTournamentSchedule>>
FakeZibboArenaTournamentServer::GetTournamentScheduleAsync(Guid tournament,
                                                           CancellationToken token) {
  return Handle<ZibboArenaTournamentSchedule>(
      FakeZibboArenaCall::Schedule, token, [=, this](DateTime) {
        // Unlike the other operations that take a tournament id, this one answers an unknown id
        // with a success that holds no schedule, not with a rejection.
        if (tournament != _settings.TournamentId) {
          return ZibboArenaCallResult<ZibboArenaTournamentSchedule>::Success(std::nullopt);
        }
        return ZibboArenaCallResult<ZibboArenaTournamentSchedule>::Success(
            ZibboArenaTournamentSchedule{
                List<DayOfWeek>(_settings.openDays.begin(), _settings.openDays.end()),
                _settings.tournamentEnd});
      });
}

Task<ZibboArenaCallResult<ZibboArenaServerPlayer>>
FakeZibboArenaTournamentServer::GetActivePlayerAsync(Guid tournament, CancellationToken token) {
  return Handle<ZibboArenaServerPlayer>(
      FakeZibboArenaCall::ActivePlayer, token, [=, this](DateTime now) {
        if (tournament != _settings.TournamentId) {
          return Refuse<ZibboArenaServerPlayer>(
              fmt::format("Unknown tournament {}.", tournament.ToString()));
        }
        // The calling user is asked for when the operation runs, so a test can switch users
        // between calls.
        const Player* open = OpenPlayerOf(_callingUserId(), now);
        return ZibboArenaCallResult<ZibboArenaServerPlayer>::Success(
            open ? std::optional(ToServerPlayer(*open, now)) : std::nullopt);
      });
}

Task<ZibboArenaCallResult<ZibboArenaServerPlayer>> FakeZibboArenaTournamentServer::JoinAsync(
    Guid tournament, CancellationToken token) {
  return Handle<ZibboArenaServerPlayer>(FakeZibboArenaCall::Join, token, [=, this](DateTime now) {
    if (tournament != _settings.TournamentId) {
      return Refuse<ZibboArenaServerPlayer>(
          fmt::format("Unknown tournament {}.", tournament.ToString()));
    }
    // Join throws when no window is running, so that case is turned into a rejection before Join
    // is reached.
    if (!rules::RunningWindow(_settings, now))
      return Refuse<ZibboArenaServerPlayer>("No arena is running.");
    // A repeated join gets the existing player with its current score. A client that retries after
    // TimeoutAfterApply therefore receives the player that the first attempt created, as long as
    // its group is open.
    return ZibboArenaCallResult<ZibboArenaServerPlayer>::Success(
        ToServerPlayer(_players.at(Join(_callingUserId(), now)), now));
  });
}

Task<ZibboArenaCallResult<ZibboArenaServerPlayer>> FakeZibboArenaTournamentServer::SubmitScoreAsync(
    Guid playerId, int64_t score, CancellationToken token) {
  return Handle<ZibboArenaServerPlayer>(FakeZibboArenaCall::Submit, token, [=, this](DateTime now) {
    // Runs before any check, so the hook also sees scores that are then rejected and ids that are
    // unknown. It does not run for calls stopped by an outage or by a fault that skips the
    // operation.
    if (OnSubmitReceived) OnSubmitReceived(playerId, score);
    const auto found = _players.find(playerId);
    if (found == _players.end()) {
      return Refuse<ZibboArenaServerPlayer>(fmt::format("Unknown player {}.", playerId.ToString()));
    }
    Player& player = found->second;
    // Only a closed group and a score above the cap carry their own rejection reason. A score that
    // is not positive, like an unknown player, is refused as Unspecified.
    switch (rules::CheckScore(_settings, score, now, _groups.at(player.group).end)) {
      case rules::ScoreVerdict::GroupClosed:
        return Refuse<ZibboArenaServerPlayer>("The player's group is closed.",
                                              ZibboArenaRejection::GroupClosed);
      case rules::ScoreVerdict::NotPositive:
        return Refuse<ZibboArenaServerPlayer>("The score must be above 0.");
      case rules::ScoreVerdict::AboveCap:
        return Refuse<ZibboArenaServerPlayer>(
            fmt::format("The score {} is above the maximum score value {}.", score,
                        _settings.maxScore),
            ZibboArenaRejection::ScoreAboveCap);
      case rules::ScoreVerdict::Accepted:
        break;
    }
    // The last accepted score replaces the stored one without a comparison: 500 followed by 300
    // leaves 300. The time changes with every accepted score, even an equal one, and it counts in
    // the ranking.
    player.score = score;
    player.updatedAt = now;
    return ZibboArenaCallResult<ZibboArenaServerPlayer>::Success(ToServerPlayer(player, now));
  });
}

Task<ZibboArenaCallResult<ZibboArenaMatchInfo>> FakeZibboArenaTournamentServer::GetMatchAsync(
    Guid match, CancellationToken token) {
  return Handle<ZibboArenaMatchInfo>(FakeZibboArenaCall::Match, token, [=, this](DateTime now) {
    // A match is a group here, and the match id is the group's id.
    const auto group = _groups.find(match);
    if (group == _groups.end())
      return Refuse<ZibboArenaMatchInfo>(fmt::format("Unknown match {}.", match.ToString()));
    return ZibboArenaCallResult<ZibboArenaMatchInfo>::Success(ZibboArenaMatchInfo{
        match,
        now < group->second.end ? ZibboArenaMatchStatus::Started : ZibboArenaMatchStatus::Finished,
        group->second.start, group->second.end, now});
  });
}

Task<ZibboArenaCallResult<List<ZibboArenaRankRow>>> FakeZibboArenaTournamentServer::GetRanksAsync(
    Guid match, CancellationToken token) {
  // The time is ignored, so the ranks of a group can still be read after it has ended.
  return Handle<List<ZibboArenaRankRow>>(FakeZibboArenaCall::Ranks, token, [=, this](DateTime) {
    const auto group = _groups.find(match);
    if (group == _groups.end()) {
      return Refuse<List<ZibboArenaRankRow>>(fmt::format("Unknown match {}.", match.ToString()));
    }
    List<const Player*> players;
    for (const Guid& id : group->second.players) players.push_back(&_players.at(id));
    // The sort is stable, so players that the rules place level keep the order in which they
    // joined.
    std::ranges::stable_sort(players, [](const Player* a, const Player* b) {
      return rules::RanksBefore({a->score, a->updatedAt}, {b->score, b->updatedAt});
    });
    List<ZibboArenaRankRow> rows;
    for (const Player* player : players) {
      // The rank is the position in the sorted list, counted from 1. Three players get 1, 2 and 3
      // even when two of them have equal scores.
      rows.push_back({rows.Count() + 1, player->score, player->updatedAt, player->user});
    }
    return ZibboArenaCallResult<List<ZibboArenaRankRow>>::Success(rows);
  });
}

void FakeZibboArenaTournamentServer::FailNext(FakeZibboArenaCall call, FakeZibboArenaFault fault) {
  _faults[call].push_back(fault);
}

// Includes calls that failed or were refused, but not those cancelled before they began. The
// lookup uses find because operator[] would insert an entry and cannot be used in a const method.
int FakeZibboArenaTournamentServer::CallCount(FakeZibboArenaCall call) const {
  const auto found = _calls.find(call);
  return found == _calls.end() ? 0 : found->second;
}

// Throws InvalidOperationError when no arena is running, where JoinAsync would answer with a
// rejection.
Guid FakeZibboArenaTournamentServer::JoinAs(Guid user) { return Join(user, _serverNow()); }

// Skips the score rules, so a test can set 0, a score above the cap or a score in a group that has
// ended. The cast only lets Require be reused: the map itself is not const in this method.
void FakeZibboArenaTournamentServer::SetScore(Guid player, int64_t score) {
  Player& found = const_cast<Player&>(Require(player));
  found.score = score;
  found.updatedAt = _serverNow();
}

int64_t FakeZibboArenaTournamentServer::ScoreOf(Guid player) const { return Require(player).score; }
Guid FakeZibboArenaTournamentServer::MatchOf(Guid player) const { return Require(player).group; }
DateTime FakeZibboArenaTournamentServer::GroupEndOf(Guid player) const {
  return _groups.at(Require(player).group).end;
}

std::optional<Guid> FakeZibboArenaTournamentServer::OpenMatchOf(Guid user) const {
  const Player* open = OpenPlayerOf(user, _serverNow());
  return open ? std::optional(open->group) : std::nullopt;
}

// Zero and negative spans throw, so a test cannot turn the clock back by mistake through this
// method.
void FakeZibboArenaClock::Advance(TimeSpan by) {
  if (by <= TimeSpan::Zero())
    throw OutOfRangeError("by: The clock only moves forward by a positive span.");
  Offset += by;
}

// A time that is not ahead is ignored without an error. The current reading already contains the
// offset, so adding the difference lands on the target: at 10:00 with an offset of one hour, a
// jump to 12:00 makes the offset three hours.
void FakeZibboArenaClock::JumpTo(DateTime when) {
  const DateTime now = UtcNow();
  if (when > now) Offset += when - now;
}

// A second call for the same user replaces the earlier profile.
void FakeZibboArenaProfileDirectory::Set(Guid user, std::string displayName, int avatarIndex) {
  _profiles[user] = {user, std::move(displayName), avatarIndex};
}

Task<ZibboArenaCallResult<ZibboArenaProfiles>> FakeZibboArenaProfileDirectory::GetProfilesAsync(
    std::vector<Guid> userIds, CancellationToken token) {
  using Result = ZibboArenaCallResult<ZibboArenaProfiles>;
  token.ThrowIfCancelled();
  ++Calls;
  // Checked before the one-time failure, so an offline call is counted but leaves FailNextCall set
  // for later.
  if (IsOffline)
    co_return Result::Failure(ZibboArenaCallStatus::NoConnection, "The fake directory is offline.");
  // Reads and clears the switch in one step, so exactly one call fails.
  if (std::exchange(FailNextCall, false)) {
    co_return Result::Failure(ZibboArenaCallStatus::NoConnection, "Simulated connection failure.");
  }
  // Counts the ids as sent, repeats included: 50 pass and 51 are rejected, even if some of them
  // are equal.
  if (userIds.size() > MAX_USER_IDS_PER_REQUEST) {
    co_return Result::Rejected(ZibboArenaRejection::Unspecified,
                               fmt::format("A request carries at most {} user ids; it had {}.",
                                           MAX_USER_IDS_PER_REQUEST, userIds.size()));
  }
  ZibboArenaProfiles found;
  for (const Guid& id : userIds) {
    // An id without a profile is left out and causes no failure, so the reply can be smaller than
    // the request. Asking for three ids of which one is unknown gives two entries at most.
    if (const auto profile = _profiles.find(id); profile != _profiles.end())
      found[id] = profile->second;
  }
  co_return Result::Success(found);
}

}  // namespace pondero
