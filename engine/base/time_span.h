/*
 * Holds a length of time as one signed 64-bit count of ticks. The From functions and
 * multiplication go through Of, which rounds and checks the range, and the Total functions go back
 * through In. Addition, subtraction and whatever is built on them check for overflow as well, so a
 * result out of range throws instead of wrapping around.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in ticks of 100 ns. Arithmetic that would overflow throws ArgumentError.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

  static constexpr TimeSpan Zero() { return {}; }
  static constexpr TimeSpan Max() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan FromMilliseconds(double n) { return Of(n, kTicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(double n) { return Of(n, kTicksPerSecond); }
  static constexpr TimeSpan FromMinutes(double n) { return Of(n, kTicksPerMinute); }
  static constexpr TimeSpan FromHours(double n) { return Of(n, kTicksPerHour); }
  static constexpr TimeSpan FromDays(double n) { return Of(n, kTicksPerDay); }

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr double TotalMilliseconds() const { return In(kTicksPerMillisecond); }
  constexpr double TotalSeconds() const { return In(kTicksPerSecond); }
  constexpr double TotalMinutes() const { return In(kTicksPerMinute); }
  constexpr double TotalHours() const { return In(kTicksPerHour); }
  constexpr double TotalDays() const { return In(kTicksPerDay); }

  // The parts as a clock shows them; each has the sign of the whole.
  constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
  // Division and remainder cut toward zero, which gives each part the sign of the whole: minus 90
  // minutes has Hours -1 and Minutes -30.
  constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>(_ticks / kTicksPerMillisecond % 1000);
  }

  // "[-][d.]hh:mm:ss[.fffffff]"
  std::string ToString() const;
  static std::optional<TimeSpan> TryParse(std::string_view text);

  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  // Goes through the checked subtraction because the lowest int64_t has no positive counterpart:
  // negating it throws, and so does Abs.
  TimeSpan operator-() const { return Zero() - *this; }
  // The span's own ticks serve as the unit, so the product is rounded to a whole tick: 3 ticks
  // times 0.5 are 1.5, which becomes 2.
  TimeSpan operator*(double factor) const { return Of(factor, _ticks); }
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  [[noreturn]] static void FailOverflow();

  static constexpr TimeSpan Of(double count, int64_t unit) {
    const long double ticks = static_cast<long double>(count) * unit;
    // Written as a negated "in range" so that NaN, which fails both comparisons, is refused too.
    // The upper bound leaves room for the half added below. In a constant expression, reaching
    // FailOverflow stops compilation.
    if (!(ticks > -0x1p63L && ticks < 0x1p63L - 1)) FailOverflow();
    // The cast cuts toward zero, so half a tick is added away from zero first: -0.6 becomes -1.1,
    // then -1.
    return TimeSpan(static_cast<int64_t>(ticks < 0 ? ticks - 0.5L : ticks + 0.5L));
  }

  constexpr double In(int64_t unit) const {
    return static_cast<double>(_ticks) / static_cast<double>(unit);
  }

  int64_t _ticks = 0;
};

}  // namespace engine
