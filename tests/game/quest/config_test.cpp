/*
 * Feeds hand-written Remote Config texts, winner tables and instants to the quest's configuration
 * code and compares the results with exact values. The diagnostics builder turns a text into a
 * status summary, warnings and a repaired config, while the validator reports the first fault of a
 * winner table as a message, or an empty string when there is none. The provider sits over the
 * builder and keeps its last result until the text changes. The weekly schedule is tested apart
 * from JSON, on days that begin at a given UTC hour.
 */
#include <gtest/gtest.h>

#include "game/quest/model/quest_config.h"
#include "game/quest/model/weekly_schedule.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using Status = ZibboQuestEventConfigDiagnosticsStatus;
using ZibboQuestEventConfigDiagnosticsBuilder::BuildRemoteConfigDiagnostics;

class QuestConfigTest : public EngineTest {};

TEST_F(QuestConfigTest, RemoteDocumentsAndWhatComesOfThem) {
  struct Case {
    std::string json, summary;
    std::function<void(const ZibboQuestEventConfig&)> check;
  };
  // Unreadable JSON, or a winner entry with a null in it, drops the whole document to the
  // defaults, whereas a value out of range is replaced alone and the rest kept. Names match
  // without regard to case, as Pool_Bulbs shows, and unknown ones are ignored. An empty check
  // means that the summary says enough.
  const std::vector<Case> cases = {
      {"", "EmptyDefault", [](auto& c) { EXPECT_EQ(c.TotalParticipants, 100); }},
      {"null", "EmptyDefault", {}},
      {"[1]", "InvalidJsonFallback", {}},
      {R"({"total_steps": 7, )", "InvalidJsonFallback", {}},
      {R"({"winner_probabilities": [null]})", "InvalidJsonFallback", {}},
      {R"({"winner_probabilities": [{"winner_count": null, "probability": 100}]})",
       "InvalidJsonFallback",
       {}},
      {R"({"total_steps": 9})", "SanitizedBadValues", [](auto& c) { EXPECT_EQ(c.TotalSteps, 7); }},
      {R"({"total_steps": 7, "Pool_Bulbs": 500, "unknown": 1})", "Valid",
       [](auto& c) { EXPECT_EQ(c.PoolBulbs, 500); }},
      {R"({"total_participants": 0})", "SanitizedBadValues",
       [](auto& c) {
         EXPECT_EQ(c.TotalParticipants, 100);
         // ASSERT leaves the lambda at once, so entry 0 is not read from an empty table.
         ASSERT_EQ(c.WinnerProbabilities.Count(),
                   1);  // The table of the count as read: one winner.
         EXPECT_EQ(c.WinnerProbabilities[0].WinnerCount, 1);
       }},
      {R"({"total_participants": 12})", "Valid",
       [](auto& c) { EXPECT_EQ(c.WinnerProbabilities, ZibboQuestWinnerTable({{7, 100}})); }},
      {R"({"fail_cooldown_minutes": 0})", "Valid",
       [](auto& c) { EXPECT_EQ(c.FailCooldown, TimeSpan::Zero()); }},
      {R"({"run_lifetime_minutes": 0})", "SanitizedBadValues",
       [](auto& c) { EXPECT_EQ(c.RunLifetime, ZibboQuestEventConfig::Minutes(1440)); }},
      {R"({"daily_start_hour_utc": 24, "daily_start_minute_utc": 30})", "SanitizedBadValues",
       [](auto& c) {
         // Hour and minute are repaired apart: 24 is past the last hour and becomes 8, while the
         // valid 30 stays.
         EXPECT_EQ(std::pair(c.DailyStartHourUtc, c.DailyStartMinuteUtc), std::pair(8, 30));
       }},
      {R"({"daily_start_hour_utc": 5, "daily_start_minute_utc": 60})", "SanitizedBadValues",
       [](auto& c) {
         // The reverse of the case above: minute 60 falls back to 0 and hour 5 is kept.
         EXPECT_EQ(std::pair(c.DailyStartHourUtc, c.DailyStartMinuteUtc), std::pair(5, 0));
       }},
      {R"({"active_days": [7, 1, 1, 9, "2"]})", "SanitizedBadValues",
       [](auto& c) { EXPECT_EQ(c.ActiveDays, List<int>({7, 1})); }},
      {R"({"active_days": "mon"})", "SanitizedBadValues",
       [](auto& c) { EXPECT_EQ(c.ActiveDays.Count(), 7); }},
      {R"({"active_days": null})", "Valid", [](auto& c) { EXPECT_EQ(c.ActiveDays.Count(), 7); }},
      {R"({"elimination_spread_multiplier": -1})", "SanitizedBadValues",
       [](auto& c) { EXPECT_EQ(c.EliminationSpreadMultiplier, 3.0); }},
      {R"({"winner_probabilities": [{"winner_count": 1, "probability": 99.9}]})",
       "InvalidProbabilityFallback,SanitizedBadValues",
       [](auto& c) { EXPECT_EQ(c.WinnerProbabilities.Count(), 18); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.json);
    const auto diagnostics = BuildRemoteConfigDiagnostics(test.json);
    // Statuses are joined by a comma without a space, in a fixed order, so a document with two of
    // them must match as one string.
    EXPECT_EQ(diagnostics.StatusSummary(), test.summary);
    if (test.check) test.check(diagnostics.SanitizedConfig);
  }
  EXPECT_EQ(BuildRemoteConfigDiagnostics("null").Warnings[0],
            "Remote Config payload was null; default Zibbo Quest config is used.");
  EXPECT_EQ(BuildRemoteConfigDiagnostics(
                R"({"winner_probabilities": [{"winner_count": 1, "probability": 99.9}]})")
                .InvalidProbabilityError,
            "winner_probabilities total must be 100, actual total is 99.9.");
}

TEST_F(QuestConfigTest, WinnerTablesAreCheckedInOrder) {
  using ZibboQuestWinnerProbabilityValidator::Validate;
  EXPECT_EQ(Validate({}, 10), "winner_probabilities must contain at least one entry.");
  // The two entries add up to 100, so the repeated count is the one thing wrong here.
  EXPECT_EQ(Validate({{{1, 50}, {1, 50}}}, 10),
            "winner_probabilities contains duplicate winner_count 1.");
  EXPECT_EQ(Validate({{{11, 100}}}, 10),
            "winner_probabilities[0].winner_count cannot exceed total_participants.");
  // One winner is also more than zero participants, so this message shows that the participant
  // total is looked at before the entry's own limit.
  EXPECT_EQ(Validate({{{1, 100}}}, 0), "total_participants must be greater than zero.");
  // The total may miss 100 by a small tolerance: 0.00005 either way passes, and 0.0002 is refused.
  EXPECT_EQ(Validate({{{1, 99.99995}}}, 10), "");
  EXPECT_EQ(Validate({{{1, 100.00005}}}, 10), "");
  EXPECT_NE(Validate({{{1, 100.0002}}}, 10), "");
  EXPECT_EQ(Validate(ZibboQuestEventConfig::CreateDefaultWinnerProbabilities(100), 100), "");
}

TEST_F(QuestConfigTest, TheProviderParsesEachTextOnce) {
  std::optional<std::string> text = R"({"winner_probabilities": []})";
  // The lambda captures `text` by reference, so the assignment further down reaches the provider
  // without building a new one.
  FrcZibboQuestEventConfigProvider provider([&] { return text; });
  const auto* first = &provider.GetDiagnostics({});
  // Equal addresses mean that the stored diagnostics came back; a fresh parse of the same text
  // would also log the warning a second time.
  EXPECT_EQ(&provider.GetDiagnostics({}), first);
  EXPECT_EQ(LogCount("Invalid ZibboQuest Remote Config winner_probabilities"), 1);
  text = R"({"pool_bulbs": 5})";
  EXPECT_EQ(Await(provider.GetConfigAsync({})).PoolBulbs, 5);
  EXPECT_EQ(ZibboQuestEventConfigDiagnosticsBuilder::ComputeStableHash("abc"), "1A47E90B");
}

TEST_F(QuestConfigTest, QuestDaysBeginAtTheDailyStart) {
  ZibboQuestWeeklySchedule weekdays({1, 2, 3, 4, 5}, 8, 0);
  const DateTime saturday = DateTime::Utc(2025, 6, 7, 10, 0),
                 monday = DateTime::Utc(2025, 6, 9, 8, 0);
  EXPECT_FALSE(weekdays.IsOpenAt(saturday));
  EXPECT_EQ(weekdays.GetNextOpeningAtOrAfter(saturday), monday);
  EXPECT_FALSE(weekdays.IsOpenAt(monday.AddMinutes(-1)));  // Still Sunday's quest day.
  EXPECT_EQ(weekdays.GetNextOpeningAtOrAfter(monday.AddMinutes(-1)), monday);
  // An instant inside an open day is its own answer: 11:00 on Monday comes back as 11:00, not as
  // the 08:00 at which that day opened.
  EXPECT_EQ(weekdays.GetNextOpeningAtOrAfter(monday.AddHours(3)), monday.AddHours(3));
  // At 07:59 on Monday the day that began on Sunday at 08:00 is still running, and the start is
  // found even with an empty list of days.
  EXPECT_EQ(ZibboQuestWeeklySchedule({}, 8, 0).GetDayStartUtc(monday.AddMinutes(-1)),
            monday.AddDays(-1));
}

}  // namespace
}  // namespace pondero
