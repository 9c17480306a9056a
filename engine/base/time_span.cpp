/*
 * The checked sums of time spans and their written form, which TryParse reads through a
 * TimeScanner.
 */
#include "engine/base/time_span.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/error.h"
#include "engine/base/time_scanner.h"

namespace engine {

void TimeSpan::FailOverflow() { throw OutOfRangeError("The time span is too long."); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t sum;
  if (__builtin_add_overflow(_ticks, other._ticks, &sum)) FailOverflow();
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t difference;
  if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) FailOverflow();
  return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
  // The sign is written once, from the whole, and the parts lose theirs: -15,000,000 ticks become
  // "-00:00:01.5000000".
  std::string text = _ticks < 0 ? "-" : "";
  if (Days() != 0) text += fmt::format("{}.", std::abs(Days()));
  text +=
      fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
  if (int64_t fraction = _ticks % kTicksPerSecond)
    text += fmt::format(".{:07}", std::abs(fraction));
  return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  TimeScanner scanner(text);
  const bool negative = scanner.Skip('-');
  int days = 0;
  // A dot before the first colon ends the days; a later one starts the fraction. "1.02:03:04" has
  // its dot at 1 and its colon at 4, so it has one day.
  if (text.find('.') < text.find(':')) {
    // Seven digits keep the product in range: 9,999,999 days are about 8.64e18 ticks, below the
    // int64_t limit of about 9.22e18.
    days = scanner.Number(1, 7);
    scanner.Expect('.');
  }
  const int64_t ticks = days * kTicksPerDay + scanner.TimeOfDay();
  if (!scanner.Succeeded()) return std::nullopt;
  return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace engine
