/*
 * Reads a date or time from left to right by consuming the front of a view. Callers ask for the
 * parts in order without checking each one, since a failure sticks, and ask Succeeded once at the
 * end, which also demands that nothing is left over. The scanned text must outlive the scanner.
 */
#pragma once

#include <string_view>

#include "engine/base/time_span.h"

namespace engine {

// Reads the parts of a written date or time. A mismatch is remembered, and reported at the end.
class TimeScanner {
 public:
  explicit TimeScanner(std::string_view text) : _rest(text) {}

  bool Succeeded() const { return !_failed && _rest.empty(); }

  bool Skip(char c) {
    if (!_rest.starts_with(c)) return false;
    _rest.remove_prefix(1);
    return true;
  }

  void Expect(char c) { _failed |= !Skip(c); }
  bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

  // Takes at most maxDigits; further digits stay in the text, where the next Expect or Succeeded
  // trips over them.
  int Number(int minDigits, int maxDigits, int limit = INT32_MAX) {
    int value = 0, digits = 0;
    for (; digits < maxDigits && AtDigit(); ++digits) value = value * 10 + TakeDigit();
    _failed |= digits < minDigits || value > limit;
    return value;
  }

  // "hh:mm[:ss[.fffffff]]" in ticks; finer digits are dropped.
  int64_t TimeOfDay() {
    int64_t ticks = Number(1, 2, 23) * TimeSpan::kTicksPerHour;
    Expect(':');
    ticks += Number(2, 2, 59) * TimeSpan::kTicksPerMinute;
    if (!Skip(':')) return ticks;
    ticks += Number(2, 2, 59) * TimeSpan::kTicksPerSecond;
    if (!Skip('.')) return ticks;
    _failed |= !AtDigit();
    // The first digit is worth 1,000,000 ticks and the seventh 1. From the eighth on the unit is
    // 0, so digits are consumed but add nothing: ".25" gives 2,500,000.
    for (int64_t unit = TimeSpan::kTicksPerSecond / 10; AtDigit(); unit /= 10) {
      ticks += TakeDigit() * unit;
    }
    return ticks;
  }

 private:
  // Call only when AtDigit holds, as an empty view has no front.
  int TakeDigit() {
    const int digit = _rest.front() - '0';
    _rest.remove_prefix(1);
    return digit;
  }

  std::string_view _rest;
  bool _failed = false;
};

}  // namespace engine
