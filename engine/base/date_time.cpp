#include "engine/base/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/base/time_scanner.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kUnixEpochDay = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

chrono::year_month_day Calendar(int64_t ticks) {
  return chrono::sys_days(chrono::days(ticks / TimeSpan::kTicksPerDay - kUnixEpochDay));
}

std::optional<int64_t> TicksOfDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
  const chrono::year_month_day date = chrono::year(year) / month / day;
  if (!date.ok()) return {};
  const int64_t days = chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDay;
  return days * TimeSpan::kTicksPerDay;
}

// Whole units since 1970, rounded down.
int64_t SinceEpoch(int64_t ticks, int64_t unit) {
  return ticks / unit - DateTime::kUnixEpochTicks / unit;
}

int64_t LocalOffsetAt(int64_t utcTicks) {
  const std::time_t seconds = SinceEpoch(utcTicks, TimeSpan::kTicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_gmtoff / 60 * TimeSpan::kTicksPerMinute;
}

DateTime Clamped(int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks), kind);
}

std::string OffsetText(TimeSpan offset) {
  return fmt::format("{}{:02}:{:02}", offset < TimeSpan::Zero() ? '-' : '+', offset.Abs().Hours(),
                     offset.Abs().Minutes());
}

// Gives Local as the kind of a text with an offset, but its ticks in UTC.
std::optional<DateTime> ParseIso(std::string_view text) {
  TimeScanner scanner(text);
  const int year = scanner.Number(4, 4);
  scanner.Expect('-');
  const int month = scanner.Number(2, 2);
  scanner.Expect('-');
  std::optional<int64_t> ticks = TicksOfDate(year, month, scanner.Number(2, 2));
  if (!ticks) return std::nullopt;
  if (scanner.Skip('T') || scanner.Skip(' ')) *ticks += scanner.TimeOfDay();

  auto kind = DateTimeKind::Unspecified;
  if (scanner.Skip('Z') || scanner.Skip('z')) {
    kind = DateTimeKind::Utc;
  } else if (int sign = scanner.Skip('+') ? 1 : scanner.Skip('-') ? -1 : 0) {
    kind = DateTimeKind::Local;
    int minutes = scanner.Number(2, 2, 14) * 60;
    if (scanner.Skip(':') || scanner.AtDigit()) minutes += scanner.Number(2, 2, 59);
    *ticks -= int64_t{sign} * minutes * TimeSpan::kTicksPerMinute;
  }
  if (!scanner.Succeeded()) return std::nullopt;
  return Clamped(*ticks, kind);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
  if (ticks < 0 || ticks > kMaxTicks) throw OutOfRangeError("The date is out of range.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : _kind(kind) {
  const std::optional<int64_t> date = TicksOfDate(year, month, day);
  if (!date || std::min({hour, minute, second}) < 0 || hour > 23 || minute > 59 || second > 59) {
    throw ArgumentError("There is no such date and time.");
  }
  _ticks = *date + ((hour * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::UtcNow() { return DateTime(Time::UtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
  return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

std::optional<DateTime> DateTime::TryFromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks, kind);
}

int DateTime::Year() const { return static_cast<int>(Calendar(_ticks).year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Calendar(_ticks).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(Calendar(_ticks).day()));
}
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DayOfWeek DateTime::Weekday() const {
  return static_cast<DayOfWeek>((_ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

int64_t DateTime::UnixSeconds() const {
  return SinceEpoch(_kind == DateTimeKind::Local ? ToUtc()._ticks : _ticks,
                    TimeSpan::kTicksPerSecond);
}

int64_t DateTime::UnixMilliseconds() const { return UnixSeconds() * 1000 + Millisecond(); }

TimeSpan DateTime::UtcOffset() const {
  if (_kind == DateTimeKind::Utc) return TimeSpan::Zero();
  // The offset belongs to the UTC time, which itself depends on the offset: guess, then correct.
  return TimeSpan(LocalOffsetAt(_ticks - LocalOffsetAt(_ticks)));
}

DateTime DateTime::ToUtc() const {
  return Clamped(_ticks - UtcOffset().Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocal() const {
  if (_kind == DateTimeKind::Local) return *this;
  return Clamped(_ticks + LocalOffsetAt(_ticks), DateTimeKind::Local);
}

DateTime DateTime::operator+(TimeSpan span) const {
  return DateTime((TimeSpan(_ticks) + span).Ticks(), _kind);
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const char letter = pattern.front();
    size_t run = std::min(pattern.find_first_not_of(letter), pattern.size());
    auto number = [&](int value) { text += fmt::format("{:0{}}", value, run); };
    switch (letter) {
        // clang-format off
      case 'y': number(run <= 2 ? Year() % 100 : Year()); break;
      case 'M': number(Month()); break;
      case 'd': number(Day()); break;
      case 'H': number(Hour()); break;
      case 'm': number(Minute()); break;
      case 's': number(Second()); break;
      case 'z': text += OffsetText(UtcOffset()); break;
      // clang-format on
      case 'K':
        if (_kind == DateTimeKind::Utc) text += 'Z';
        if (_kind == DateTimeKind::Local) text += OffsetText(UtcOffset());
        break;
      case 'f':
      case 'F': {
        std::string digits =
            fmt::format("{:07}", _ticks % TimeSpan::kTicksPerSecond).substr(0, run);
        if (letter == 'F') digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty() && text.ends_with('.')) text.pop_back();
        text += digits;
        break;
      }
      case '\'': {
        const std::string_view quoted = pattern.substr(1, pattern.find('\'', 1) - 1);
        text += quoted;
        run = std::min(quoted.size() + 2, pattern.size());
        break;
      }
      default:
        text += pattern.substr(0, run);
    }
    pattern.remove_prefix(run);
  }
  return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  const std::optional<DateTime> time = ParseIso(text);
  if (!time || time->Kind() != DateTimeKind::Local) return time;
  return time->WithKind(DateTimeKind::Utc).ToLocal();
}

std::optional<DateTime> DateTime::TryParseUtc(std::string_view text) {
  const std::optional<DateTime> time = ParseIso(text);
  if (!time) return std::nullopt;
  return time->WithKind(DateTimeKind::Utc);
}

}  // namespace engine
