#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/time_span.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A moment in the years 1 to 9999, in ticks of 100 ns. Comparing and subtracting look at the ticks
// alone, not at the kind. Whatever would leave the range throws ArgumentError.
class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime UtcNow();  // By the engine's clock, which tests drive.
  static DateTime Now() { return UtcNow().ToLocal(); }
  static DateTime Today() { return Now().Date(); }
  static DateTime Min() { return {}; }
  static DateTime Max() { return DateTime(kMaxTicks); }
  static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  // For stored values, which may be anything.
  static std::optional<DateTime> TryFromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);

  int64_t Ticks() const { return _ticks; }
  DateTimeKind Kind() const { return _kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  DayOfWeek Weekday() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::kTicksPerDay); }
  DateTime Date() const { return *this - TimeOfDay(); }
  int64_t UnixSeconds() const;  // A local time is converted first; an unspecified one is UTC.
  int64_t UnixMilliseconds() const;

  DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
  DateTime ToUtc() const;      // An unspecified time counts as local.
  DateTime ToLocal() const;    // An unspecified time counts as UTC.
  TimeSpan UtcOffset() const;  // Zero for a UTC time, else the local zone's at this time.

  DateTime AddMilliseconds(double n) const { return *this + TimeSpan::FromMilliseconds(n); }
  DateTime AddSeconds(double n) const { return *this + TimeSpan::FromSeconds(n); }
  DateTime AddMinutes(double n) const { return *this + TimeSpan::FromMinutes(n); }
  DateTime AddHours(double n) const { return *this + TimeSpan::FromHours(n); }
  DateTime AddDays(double n) const { return *this + TimeSpan::FromDays(n); }

  // Patterns: yyyy yy MM M dd d HH H mm m ss s, f to fffffff, F to FFFFFFF (without trailing zeros,
  // or a dot before nothing), K ("Z", the local offset or nothing), zzz, and 'quoted text'.
  std::string Format(std::string_view pattern) const;
  std::string ToIso() const { return Format("yyyy-MM-ddTHH:mm:ss.FFFFFFFK"); }
  std::string ToRoundTrip() const { return Format("yyyy-MM-ddTHH:mm:ss.fffffffK"); }

  // ISO 8601, the time optional. "Z" gives a UTC time, an offset a local one, neither an
  // unspecified one.
  static std::optional<DateTime> TryParse(std::string_view text);
  // The same, always as UTC; text without a zone is taken to be UTC.
  static std::optional<DateTime> TryParseUtc(std::string_view text);

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  bool operator==(DateTime other) const { return _ticks == other._ticks; }
  std::strong_ordering operator<=>(DateTime other) const { return _ticks <=> other._ticks; }

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
