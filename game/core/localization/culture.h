#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pondero {

// How a language writes numbers, dates and capitals. Digits are 0 to 9 in every language, to match
// the numbers in the pictures.
class Culture {
 public:
  explicit Culture(std::string code) : _code(std::move(code)) {}

  const std::string& Code() const { return _code; }

  std::string ToUpper(std::string_view text) const;
  // With group separators: "1,500".
  std::string FormatNumber(int64_t value) const;
  // Without group separators: "4.99".
  std::string FormatDecimal(double value, int decimals) const;
  // "May 22".
  std::string FormatMonthAndDay(int month, int day) const;
  // The plural form that a count takes: "one" or "other" in English, and in Arabic also "zero",
  // "two", "few" (3 to 10) and "many" (11 to 99).
  std::string PluralForm(int64_t count) const;

  bool operator==(const Culture&) const = default;

 private:
  std::string _code;
};

}  // namespace pondero
