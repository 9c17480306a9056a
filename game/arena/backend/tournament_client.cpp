/*
 * Turns the tournament service's replies into the arena's own models and offers one method for
 * each request. A request method names its call, its send function and its mapper, and a common
 * helper passes them to the runner together with the renewal of the authorisation. The mappers
 * check what the arena depends on, above all the dates: a reply that fails a check throws
 * FormatError, which the runner reports as a malformed reply. A mapper that returns none instead
 * produces a success without a value.
 */
#include "game/arena/backend/tournament_client.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/backend/api_util.h"

namespace pondero {

namespace Mapper = TarvoZibboArenaModelMapper;
namespace api = backend::tournament_api;

DateTime Mapper::ServerTimeRangeStartUtc() { return DateTime::Utc(2024, 1, 1); }
DateTime Mapper::ServerTimeRangeEndUtc() { return DateTime::Utc(2100, 1, 1); }

namespace {

// A time without a mark is taken as UTC as it stands.
DateTime ToUtc(DateTime time) {
  // Only a time marked as local is shifted; any other keeps its clock reading and just gets the
  // UTC mark.
  return time.Kind() == DateTimeKind::Local ? time.ToUtc() : time.WithKind(DateTimeKind::Utc);
}

DateTime RequireDate(DateTime value, const std::string& field) {
  const DateTime utc = ToUtc(value);
  // Zero ticks stands for a date that was not sent. The value is tested before and after the
  // conversion, because shifting a local time can move it away from zero or onto it.
  if (value.Ticks() == 0 || utc.Ticks() == 0) throw FormatError("The " + field + " is missing.");
  return utc;
}

// All three are in UTC, with now being the server's clock at the time of the reply and not the
// device's.
struct Range {
  DateTime start, end, now;
};

Range ReadRange(const std::optional<backend::DateRange>& range, const std::string& owner) {
  if (!range) throw FormatError("The " + owner + " reply has no date range.");
  const DateTime now = RequireDate(range->currentUtcTime, owner + " server time");
  // The lower bound is accepted and the upper one is not: the first moment of 2024 passes, the
  // first moment of 2100 is refused. Only the server time is held to these bounds; start and end
  // just have to be present.
  if (now < Mapper::ServerTimeRangeStartUtc() || now >= Mapper::ServerTimeRangeEndUtc()) {
    throw FormatError(fmt::format("The {} server time {} is outside the accepted range.", owner,
                                  now.ToRoundTrip()));
  }
  return {RequireDate(range->startDate, owner + " start"),
          RequireDate(range->endDate, owner + " end"), now};
}

// The one place where the three numberings of weekdays meet: the wire's event days count Monday
// as 1 and Sunday as 7, the arena's weekdays Sunday as 0.
std::optional<DayOfWeek> WeekdayOf(backend::EventDaysEnum day) {
  const int number = static_cast<int>(day);
  if (number < 1 || number > 7) return std::nullopt;
  // The remainder moves only Sunday: 7 becomes 0, while Monday to Saturday keep 1 to 6. A number
  // outside 1 to 7 has been turned away above, as the remainder would otherwise make it a
  // valid-looking day.
  return static_cast<DayOfWeek>(number % 7);
}

}  // namespace

ZibboArenaEventInfo Mapper::ToEventInfo(const std::optional<api::EventInfo>& info) {
  if (!info) throw FormatError("The event info reply is empty.");
  const Range range =
      ReadRange(info->eventData ? info->eventData->dateRange : std::nullopt, "event info");
  return {info->active, range.start, range.end, range.now};
}

// No event is a normal answer here, unlike for the event info; an event without usable dates still
// throws.
std::optional<ZibboArenaEventWindow> Mapper::ToEventWindow(const std::optional<api::Event>& event) {
  if (!event) return std::nullopt;
  const Range range = ReadRange(event->dateRange, "next event");
  return ZibboArenaEventWindow{range.start, range.end, range.now};
}

// A missing list or an unknown tournament gives none. Once the tournament is found, a missing
// range or an unknown day is an error, so a damaged schedule is not mistaken for an absent one.
std::optional<ZibboArenaTournamentSchedule> Mapper::ToSchedule(
    const std::optional<std::vector<api::Tournament>>& tournaments, Guid tournament) {
  if (!tournaments) return std::nullopt;
  const auto found =
      std::ranges::find_if(*tournaments, [&](const auto& t) { return t.id == tournament; });
  if (found == tournaments->end()) return std::nullopt;
  if (!found->dateRange) throw FormatError("The tournament has no date range.");
  List<DayOfWeek> days;
  // Without event days the list stays empty, and that is not an error.
  for (const auto day : found->eventDays.value_or(std::vector<backend::EventDaysEnum>{})) {
    const auto weekday = WeekdayOf(day);
    if (!weekday) {
      throw FormatError(
          fmt::format("The tournament has an unknown event day {}.", static_cast<int>(day)));
    }
    if (!days.Contains(*weekday)) days.push_back(*weekday);
  }
  std::ranges::sort(days, [](DayOfWeek a, DayOfWeek b) {
    // Sorts from Monday to Sunday although Sunday is 0: Monday gives (1 + 6) % 7 = 0 and Sunday (0
    // + 6) % 7 = 6. Event days 7, 3, 3, 1 thus end up as Monday, Wednesday, Sunday.
    return (static_cast<int>(a) + 6) % 7 < (static_cast<int>(b) + 6) % 7;
  });
  return ZibboArenaTournamentSchedule{days,
                                      RequireDate(found->dateRange->endDate, "tournament end")};
}

// The dates come from the match, so a player without one cannot be mapped and throws.
ZibboArenaServerPlayer Mapper::ToServerPlayer(const std::optional<api::Player>& player) {
  if (!player) throw FormatError("The player reply is empty.");
  if (!player->match) throw FormatError("The player has no match.");
  const Range range = ReadRange(player->match->dateRange, "player match");
  return {player->id, player->score, player->match->id, range.start, range.end, range.now};
}

// None means that there is no match left to play.
std::optional<ZibboArenaServerPlayer> Mapper::ToOpenPlayerOrNull(
    const std::optional<api::Player>& player) {
  // These checks come before the strict mapping, so a player who has left or whose match is
  // finished gives none even when the dates are unusable. A player with no match at all passes
  // them and throws in the mapping below.
  if (!player || player->status == api::Player::StatusEnum::LEFT) return std::nullopt;
  if (player->match && player->match->status == api::Match::StatusEnum::FINISHED)
    return std::nullopt;
  const ZibboArenaServerPlayer mapped = ToServerPlayer(player);
  // Judged by the server's clock from the same reply, so a wrong device clock has no effect. A
  // match ending exactly now is already over.
  if (mapped.MatchEndUtc <= mapped.ServerNowUtc) return std::nullopt;
  return mapped;
}

ZibboArenaMatchInfo Mapper::ToMatchInfo(const std::optional<api::Match>& match) {
  if (!match) throw FormatError("The match reply is empty.");
  const Range range = ReadRange(match->dateRange, "match");
  const int status = static_cast<int>(match->status);
  // The cast below relies on the wire's and the arena's statuses sharing the numbers 0 to 2. A
  // status added on either side has to be matched here first.
  if (status < 0 || status > 2)
    throw FormatError(fmt::format("The match has an unknown status {}.", status));
  return {match->id, static_cast<ZibboArenaMatchStatus>(status), range.start, range.end, range.now};
}

// A missing list gives no rows. The order of the reply is kept, and a rank without a user gets an
// empty id, so the row itself is not lost. The update time is converted but not required.
List<ZibboArenaRankRow> Mapper::ToRankRows(const std::optional<std::vector<api::Rank>>& ranks) {
  List<ZibboArenaRankRow> rows;
  if (!ranks) return rows;
  for (const auto& rank : *ranks) {
    rows.push_back(
        {rank.varRank, rank.score, ToUtc(rank.updatedAt), rank.user ? rank.user->id : Guid{}});
  }
  return rows;
}

TarvoZibboArenaTournamentClient::TarvoZibboArenaTournamentClient(
    std::shared_ptr<TarvoZibboArenaLazyClient<Api>> api,
    std::shared_ptr<TarvoZibboArenaCallRunner> runner)
    : _api(std::move(api)), _runner(std::move(runner)) {
  if (!_api) throw ArgumentError("api: the service client is required.");
  if (!_runner) throw ArgumentError("runner: the call runner is required.");
}

template <class TIn, class TOut, class Invoke, class Map>
Task<ZibboArenaCallResult<TOut>> TarvoZibboArenaTournamentClient::Call(TarvoZibboArenaCall call,
                                                                       Invoke invoke, Map map,
                                                                       CancellationToken token) {
  // The lambdas hold their own pointer to the lazy client, since they run while the task is in
  // progress and may be used a second time after a renewal.
  const auto api = _api;
  return _runner->RunAsync<TIn, TOut>(
      call,
      [api, invoke](CancellationToken runnerToken) -> Task<TIn> {
        // Client() is asked on each attempt: the renewal drops the old client, so the second
        // attempt makes one anew. If the device is not signed in, this throws, and the runner
        // turns it into a failure.
        return invoke(*api->Client(), runnerToken);
      },
      [map](const TIn& reply) -> std::optional<TOut> { return map(reply); },
      [api]() -> Task<> { return api->RefreshAuthAsync(); }, token);
}

Task<ZibboArenaCallResult<ZibboArenaEventInfo>> TarvoZibboArenaTournamentClient::GetEventInfoAsync(
    Guid tournament, CancellationToken token) {
  return Call<std::optional<api::EventInfo>, ZibboArenaEventInfo>(
      TarvoZibboArenaCall::EventInfo,
      [tournament](Api& client, CancellationToken t) {
        return client.EventInfoAsync(tournament, t);
      },
      [](const auto& reply) { return std::optional(Mapper::ToEventInfo(reply)); }, token);
}

Task<ZibboArenaCallResult<ZibboArenaEventWindow>>
TarvoZibboArenaTournamentClient::GetNextEventAsync(Guid tournament, CancellationToken token) {
  return Call<std::optional<api::Event>, ZibboArenaEventWindow>(
      TarvoZibboArenaCall::NextEvent,
      [tournament](Api& client, CancellationToken t) {
        return client.NextEventAsync(tournament, t);
      },
      [](const auto& reply) { return Mapper::ToEventWindow(reply); }, token);
}

Task<ZibboArenaCallResult<ZibboArenaTournamentSchedule>>
TarvoZibboArenaTournamentClient::GetTournamentScheduleAsync(Guid tournament,
                                                            CancellationToken token) {
  return Call<std::optional<std::vector<api::Tournament>>, ZibboArenaTournamentSchedule>(
      TarvoZibboArenaCall::Tournaments,
      [](Api& client, CancellationToken t) { return client.TournamentsAsync(t); },
      [tournament](const auto& reply) { return Mapper::ToSchedule(reply, tournament); }, token);
}

Task<ZibboArenaCallResult<ZibboArenaServerPlayer>>
TarvoZibboArenaTournamentClient::GetActivePlayerAsync(Guid tournament, CancellationToken token) {
  return Call<std::optional<api::Player>, ZibboArenaServerPlayer>(
      TarvoZibboArenaCall::ActivePlayer,
      [tournament](Api& client, CancellationToken t) {
        return client.ActivePlayerAsync(tournament, t);
      },
      [](const auto& reply) { return Mapper::ToOpenPlayerOrNull(reply); }, token);
}

Task<ZibboArenaCallResult<ZibboArenaServerPlayer>> TarvoZibboArenaTournamentClient::JoinAsync(
    Guid tournament, CancellationToken token) {
  return Call<std::optional<api::Player>, ZibboArenaServerPlayer>(
      TarvoZibboArenaCall::Join,
      [tournament](Api& client, CancellationToken t) {
        return client.JoinTournamentAsync(tournament, t);
      },
      [](const auto& reply) { return std::optional(Mapper::ToServerPlayer(reply)); }, token);
}

// The first id is that of the player as returned by a join or the active player call, not a user
// id.
Task<ZibboArenaCallResult<ZibboArenaServerPlayer>>
TarvoZibboArenaTournamentClient::SubmitScoreAsync(Guid player, int64_t score,
                                                  CancellationToken token) {
  return Call<std::optional<api::Player>, ZibboArenaServerPlayer>(
      TarvoZibboArenaCall::Submit,
      [player, score](Api& client, CancellationToken t) {
        return client.SubmitScoreAsync(player, score, t);
      },
      [](const auto& reply) { return std::optional(Mapper::ToServerPlayer(reply)); }, token);
}

Task<ZibboArenaCallResult<ZibboArenaMatchInfo>> TarvoZibboArenaTournamentClient::GetMatchAsync(
    Guid match, CancellationToken token) {
  return Call<std::optional<api::Match>, ZibboArenaMatchInfo>(
      TarvoZibboArenaCall::Match,
      [match](Api& client, CancellationToken t) { return client.MatchAsync(match, t); },
      [](const auto& reply) { return std::optional(Mapper::ToMatchInfo(reply)); }, token);
}

Task<ZibboArenaCallResult<List<ZibboArenaRankRow>>> TarvoZibboArenaTournamentClient::GetRanksAsync(
    Guid match, CancellationToken token) {
  return Call<std::optional<std::vector<api::Rank>>, List<ZibboArenaRankRow>>(
      TarvoZibboArenaCall::Ranks,
      [match](Api& client, CancellationToken t) { return client.RanksOfMatchAsync(match, t); },
      [](const auto& reply) { return std::optional(Mapper::ToRankRows(reply)); }, token);
}

std::shared_ptr<TarvoZibboArenaLazyClient<api::TournamentRestControllerApi>>
MakeTarvoZibboArenaTournamentApi() {
  return std::make_shared<TarvoZibboArenaLazyClient<api::TournamentRestControllerApi>>(
      [] { return ApiUtil::TournamentApi(); });
}

}  // namespace pondero
