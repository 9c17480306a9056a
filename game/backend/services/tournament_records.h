#pragma once

#include "game/backend/services/shared_records.h"

namespace pondero::backend::tournament_api {

struct Tournament {
  WIRE_ENUM(MatchTypeEnum, (SCORETHRESHOLD, TIMEBASED, ELIMINATION, FIRSTTOSCORE, TEAMBASED),
            "SCORE_THRESHOLD", "TIME_BASED", "FIRST_TO_SCORE", "TEAM_BASED");
  WIRE_ENUM(ScoreSubmissionTypeEnum, (INCREMENT, REPLACE, TEAMBASED), "TEAM_BASED");
  Guid id;
  Text name;
  Array<EventDaysEnum> eventDays;
  int eventDuration{}, matchDuration{};
  RegionEnum region{};
  std::optional<DateRange> dateRange;
  MatchTypeEnum matchType{};
  ScoreSubmissionTypeEnum scoreSubmissionType{};
  WIRE_RECORD(Tournament, id, name, eventDays, eventDuration, matchDuration, region, dateRange,
              matchType, scoreSubmissionType);
};

// One event of a tournament.
struct Event {
  DayOfWeekEnum dayOfWeek{};
  std::optional<DateRange> dateRange;
  WIRE_RECORD(Event, dayOfWeek, dateRange);
};

struct EventInfo {
  bool active{};
  std::optional<Event> eventData;
  WIRE_RECORD(EventInfo, active, eventData);
};

// A group of players within an event.
struct Match {
  WIRE_ENUM(StatusEnum, (PENDING, STARTED, FINISHED));
  Guid id;
  Text name;
  StatusEnum status{};
  std::optional<DateRange> dateRange;
  WIRE_RECORD(Match, id, name, status, dateRange);
};

struct Profile {
  Text displayName, avatarIconUrl;
  WIRE_RECORD(Profile, displayName, avatarIconUrl);
};

struct User {
  Guid id;
  Text username, deviceId, vendorAdId;
  std::optional<PlatformEnum> platform;
  RegionEnum region{};
  Text game;
  std::optional<Profile> profile;
  JsonMap gameData;
  WIRE_RECORD(User, id, username, deviceId, vendorAdId, Optional(platform), region, game, profile,
              gameData);
};

// The caller's entry in a match.
struct Player {
  WIRE_ENUM(StatusEnum, (ACTIVE, LEFT));
  Guid id;
  int64_t score{};
  std::optional<User> user;
  std::optional<Match> match;
  StatusEnum status{};
  WIRE_RECORD(Player, id, score, user, match, status);
};

// One row of a match's ranking.
struct Rank {
  int varRank{};
  int64_t score{};
  DateTime createdAt, updatedAt;
  std::optional<User> user;
  WIRE_RECORD(Rank, Named(varRank, "rank"), score, createdAt, updatedAt, user);
};

}  // namespace pondero::backend::tournament_api
