/*
 * Parses, prints and compares decimal amounts held as an integer and a count of digits after the
 * point. Parse works on the digit string and gives up decimal places only where the integer would
 * exceed 96 bits or the places 28.
 */
#include "game/backend/wire/decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/base/strings.h"

namespace pondero::backend {
namespace {

constexpr int kMaxScale = 28;
constexpr int kMaxDigits = 29;
constexpr __int128 kMaxUnits = (__int128{1} << 96) - 1;

__int128 PowerOfTen(int exponent) {
  __int128 power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// The first `count` digits as a number, rounded by the digit that follows.
__int128 Leading(std::string_view digits, int64_t count) {
  // Positions outside the digits count as 0, so "1" with a count of 4 gives 1000.
  const auto at = [&](int64_t i) { return i >= 0 && i < std::ssize(digits) ? digits[i] - '0' : 0; };
  __int128 units = 0;
  for (int64_t i = 0; i < count; ++i) units = units * 10 + at(i);
  return units + (at(count) >= 5);
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  int64_t scale = 0;
  if (const size_t mark = text.find_first_of("eE"); mark != text.npos) {
    const std::optional<int> exponent = engine::ParseInt(text.substr(mark + 1));
    if (!exponent) return std::nullopt;
    scale -= *exponent;
    text = text.substr(0, mark);
  }
  std::string digits(text);
  if (const size_t point = digits.find('.'); point != digits.npos) {
    digits.erase(point, 1);
    scale += static_cast<int64_t>(digits.size() - point);
  }
  if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos) return std::nullopt;
  // Zero becomes an empty string here, which is why the check for missing digits comes first.
  digits.erase(0, digits.find_first_not_of('0'));

  // For "1.25e1" the digits are 125 and the scale is 2 - 1 = 1, so two digits are whole, one is
  // kept after the point, and the value is 12.5.
  const int64_t wholeDigits = digits.empty() ? 0 : std::ssize(digits) - scale;
  int64_t kept = std::min(std::clamp<int64_t>(scale, 0, kMaxScale), kMaxDigits - wholeDigits);
  // A 29-digit number can still exceed kMaxUnits, so places are given up one by one, each time
  // rounding afresh from the original digits. With more than 29 whole digits `kept` starts below 0
  // and nothing is returned.
  for (; kept >= 0; --kept) {
    const __int128 units = Leading(digits, wholeDigits + kept);
    if (units > kMaxUnits) continue;
    Decimal value;
    value._units = negative ? -units : units;
    value._scale = static_cast<int>(kept);
    return value;
  }
  return std::nullopt;
}

std::string Decimal::ToString() const {
  // The width leaves a digit before the point: 5 at scale 2 is padded to 005 and becomes 0.05.
  std::string text = fmt::format("{:0{}}", _units < 0 ? -_units : _units, _scale + 1);
  if (_scale > 0) text.insert(text.size() - _scale, ".");
  return _units < 0 ? "-" + text : text;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  const auto split = [](const Decimal& value) {
    // Whole part and fraction are compared apart because scaling 96-bit units to 28 places could
    // overflow 128 bits. Both parts carry the sign, so -1.5 sorts below -1.2.
    const __int128 unit = PowerOfTen(value._scale);
    return std::pair(value._units / unit,
                     value._units % unit * PowerOfTen(kMaxScale - value._scale));
  };
  return split(*this) <=> split(other);
}

}  // namespace pondero::backend
