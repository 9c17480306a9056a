#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondero::backend {

// An exact amount: a 96-bit integer over a power of ten from 0 to 28. Never a double on the way.
class Decimal {
 public:
  constexpr Decimal(int64_t whole = 0) : _units(whole) {}

  // A JSON number. Digits that do not fit after the point are rounded; too large gives nothing.
  static std::optional<Decimal> Parse(std::string_view text);
  std::string ToString() const;

  std::strong_ordering operator<=>(const Decimal& other) const;
  bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

 private:
  __int128 _units;
  int _scale = 0;
};

}  // namespace pondero::backend
