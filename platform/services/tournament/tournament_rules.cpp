/*
 * Works out when tournament events run, when a group closes or must be replaced, which scores
 * count and how players rank. All of it is computed from the rules and the moment passed in, with
 * no state kept. WindowOfDay decides whether a day has an event, and both searches walk the days
 * through it.
 */
#include "platform/services/tournament/tournament_rules.h"

#include <algorithm>

namespace platform::tournament {

using engine::DateTime;
using engine::TimeSpan;

namespace {

DateTime DayEnd(const TournamentRules& rules, DateTime day) {
  return day + rules.dailyStart + rules.eventDuration;
}

}  // namespace

std::optional<EventWindow> WindowOfDay(const TournamentRules& rules, DateTime day) {
  day = day.Date();
  if (std::ranges::find(rules.openDays, day.Weekday()) == rules.openDays.end()) return {};
  const DateTime end = DayEnd(rules, day);
  // An event that would outlast the tournament is dropped whole, not shortened.
  if (end > rules.tournamentEnd) return {};
  return EventWindow{day + rules.dailyStart, end};
}

std::optional<EventWindow> RunningWindow(const TournamentRules& rules, DateTime now) {
  // Looks back past today because an event may cross midnight: one opening at 20:00 for ten hours
  // is still running at 03:00, under yesterday's date.
  for (DateTime day = now.Date(); DayEnd(rules, day) > now; day = day.AddDays(-1)) {
    const auto window = WindowOfDay(rules, day);
    if (window && window->start <= now && now < window->end) return window;
    // No earlier day can be represented.
    if (day.Ticks() < TimeSpan::kTicksPerDay) break;
  }
  return {};
}

std::optional<EventWindow> NextWindow(const TournamentRules& rules, DateTime now) {
  if (rules.openDays.empty()) return {};
  for (DateTime day = now.Date(); DayEnd(rules, day) <= rules.tournamentEnd; day = day.AddDays(1)) {
    const auto window = WindowOfDay(rules, day);
    if (window && window->start > now) return window;
  }
  return {};
}

DateTime GroupEnd(const TournamentRules& rules, const EventWindow& window, DateTime opened) {
  return std::min(opened + rules.matchDuration, window.end);
}

bool NeedsNewGroup(const TournamentRules& rules, bool hasGroup, DateTime groupEnd, int players,
                   DateTime now) {
  return !hasGroup || now >= groupEnd || players >= rules.groupSize;
}

ScoreVerdict CheckScore(const TournamentRules& rules, int64_t score, DateTime now,
                        DateTime groupEnd) {
  // Tested first, so a late score reports GroupClosed even if it is also out of range.
  if (now >= groupEnd) return ScoreVerdict::GroupClosed;
  if (score < 1) return ScoreVerdict::NotPositive;
  if (score > rules.maxScore) return ScoreVerdict::AboveCap;
  return ScoreVerdict::Accepted;
}

bool RanksBefore(const RankKey& a, const RankKey& b) {
  // Equal scores go to whoever reached theirs earlier.
  if (a.score != b.score) return a.score > b.score;
  return a.updatedAt < b.updatedAt;
}

}  // namespace platform::tournament
