#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"

namespace platform::tournament {

// How a tournament runs. The local tournament service and the game's in-memory server both obey
// these, so that what a test learns of one holds for the other.
struct TournamentRules {
  std::vector<engine::DayOfWeek> openDays{engine::DayOfWeek::Friday, engine::DayOfWeek::Saturday,
                                          engine::DayOfWeek::Sunday};
  engine::TimeSpan dailyStart = engine::TimeSpan::FromHours(8);
  engine::TimeSpan eventDuration = engine::TimeSpan::FromHours(24);
  engine::TimeSpan matchDuration = engine::TimeSpan::FromHours(24);
  int groupSize = 50;
  int64_t maxScore = 20'000;
  engine::DateTime tournamentEnd = engine::DateTime::Utc(2100, 1, 1);
};

// One event: from its start, inclusive, to its end, exclusive.
struct EventWindow {
  engine::DateTime start, end;
  bool operator==(const EventWindow&) const = default;
};

// The window of a calendar day, if that day opens one.
std::optional<EventWindow> WindowOfDay(const TournamentRules& rules, engine::DateTime day);
std::optional<EventWindow> RunningWindow(const TournamentRules& rules, engine::DateTime now);
// The first window that starts after `now`.
std::optional<EventWindow> NextWindow(const TournamentRules& rules, engine::DateTime now);

// A group opened at `opened` ends after the match's length, or with its window if that is sooner.
engine::DateTime GroupEnd(const TournamentRules& rules, const EventWindow& window,
                          engine::DateTime opened);
// Whether a joining player needs a new group rather than the window's newest.
bool NeedsNewGroup(const TournamentRules& rules, bool hasGroup, engine::DateTime groupEnd,
                   int players, engine::DateTime now);

enum class ScoreVerdict { Accepted, GroupClosed, NotPositive, AboveCap };
// A score is a player's whole total, which replaces the one before.
ScoreVerdict CheckScore(const TournamentRules& rules, int64_t score, engine::DateTime now,
                        engine::DateTime groupEnd);

// The order of a ranking: the higher score first, and of equal scores the one reached earlier.
struct RankKey {
  int64_t score = 0;
  engine::DateTime updatedAt;
};
bool RanksBefore(const RankKey& a, const RankKey& b);

}  // namespace platform::tournament
