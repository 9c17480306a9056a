/*
 * Pins the date and time types by exact text and exact errors: the calendar's two ends, strict ISO
 * parsing, the shift into a local zone and the text of a span. The tests share no fixture. The
 * zone test alone changes process state, and it clears that on leaving.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace engine {
namespace {

TEST(DateTime, KnowsTheCalendarToBothEnds) {
  EXPECT_EQ(DateTime::Min().ToRoundTrip(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(DateTime::Max().ToIso(), "9999-12-31T23:59:59.9999999");
  const DateTime leapDay = DateTime::FromUnixMilliseconds(1'709'210'096'120);
  // The 120 ms print as ".12", since ToIso drops trailing zeros where ToRoundTrip keeps seven
  // digits.
  EXPECT_EQ(leapDay.ToIso(), "2024-02-29T12:34:56.12Z");
  EXPECT_EQ(leapDay.Format("d/M/yy 'days' HH"), "29/2/24 days 12");
  EXPECT_EQ(leapDay.Weekday(), DayOfWeek::Thursday);
  EXPECT_EQ(leapDay.DayOfYear(), 60);
  EXPECT_EQ(leapDay.UnixMilliseconds(), 1'709'210'096'120);
  EXPECT_THROW(DateTime::Max().AddSeconds(1), ArgumentError);
  EXPECT_THROW(leapDay + TimeSpan::Max(), ArgumentError);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), ArgumentError);
}

TEST(DateTime, ParsesIsoTextOnly) {
  // 01:30 at +02:00 is 23:30 the day before. Digits past the seventh are cut, not rounded:
  // rounding would end in 8.
  EXPECT_EQ(DateTime::TryParseUtc("2024-03-01T01:30:00.123456789+02:00")->ToIso(),
            "2024-02-29T23:30:00.1234567Z");
  EXPECT_EQ(DateTime::TryParse("2024-03-01")->Kind(), DateTimeKind::Unspecified);
  for (const char* text : {"", "2023-02-29", "0000-01-01", "2024-01-01T24:00", "2024-01-01T",
                           "2024-01-01T00:00:00.", "2024-01-01T00:00Zx", "2024-01-01T00:00+15"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
}

TEST(DateTime, FollowsTheLocalZoneThroughSummerTime) {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  ScopeExit restore([] {
    unsetenv("TZ");
    tzset();
  });
  // One minute before the change, the offset is still +01:00. At 01:00 UTC local clocks jump from
  // 02:00 to 03:00.
  EXPECT_EQ(DateTime::TryParse("2024-03-31T00:59:00+00:00")->ToIso(), "2024-03-31T01:59:00+01:00");
  const DateTime summer = DateTime::Utc(2024, 3, 31, 1);
  EXPECT_EQ(summer.ToLocal().ToIso(), "2024-03-31T03:00:00+02:00");
  EXPECT_EQ(summer.ToLocal().ToUtc(), summer);
}

TEST(TimeSpan, ReadsWhatItWrites) {
  for (const char* text : {"00:00:00", "-00:00:01.5000000", "12.23:59:59"}) {
    EXPECT_EQ(TimeSpan::TryParse(text)->ToString(), text);
  }
  EXPECT_FALSE(TimeSpan::TryParse("00:60:00"));
}

}  // namespace
}  // namespace engine
