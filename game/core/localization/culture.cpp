/*
 * Wraps ICU so that a language code is enough to format text, numbers and dates. Every call builds
 * its ICU objects anew from the code, and the formatters that can fail have a plain fallback
 * instead of an error.
 */
#include "game/core/localization/culture.h"

#include <fmt/format.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>

#include <memory>

namespace pondero {
namespace {

// The keywords override the language's own digits and calendar, so Arabic too gets 0 to 9 and
// Gregorian months.
icu::Locale IcuLocale(const std::string& code) {
  return icu::Locale((code + "@numbers=latn;calendar=gregorian").c_str());
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string utf8;
  return text.toUTF8String(utf8);
}

}  // namespace

std::string Culture::ToUpper(std::string_view text) const {
  // The locale matters for capitals: Turkish turns "i" into a dotted capital.
  return ToUtf8(icu::UnicodeString::fromUTF8(text).toUpper(IcuLocale(_code)));
}

std::string Culture::FormatNumber(int64_t value) const {
  UErrorCode status = U_ZERO_ERROR;
  const auto text = icu::number::NumberFormatter::withLocale(IcuLocale(_code))
                        .formatInt(value, status)
                        .toString(status);
  // ICU calls pass a failed status along, so one check at the end covers the chain.
  return U_SUCCESS(status) ? ToUtf8(text) : std::to_string(value);
}

std::string Culture::FormatDecimal(double value, int decimals) const {
  UErrorCode status = U_ZERO_ERROR;
  const auto text = icu::number::NumberFormatter::withLocale(IcuLocale(_code))
                        .grouping(UNUM_GROUPING_OFF)
                        .precision(icu::number::Precision::fixedFraction(decimals))
                        .formatDouble(value, status)
                        .toString(status);
  return U_SUCCESS(status) ? ToUtf8(text) : fmt::format("{:.{}f}", value, decimals);
}

std::string Culture::PluralForm(int64_t count) const {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(_code.c_str()), status));
  // On failure there may be no rules to ask; "other" is the form that every language has.
  if (U_FAILURE(status)) return "other";
  return ToUtf8(rules->select(static_cast<double>(count)));
}

std::string Culture::FormatMonthAndDay(int month, int day) const {
  // A leap year keeps 29 February a valid date.
  constexpr int kLeapYear = 2000;
  UErrorCode status = U_ZERO_ERROR;
  // ICU counts months from 0, so May is passed as 4.
  const icu::GregorianCalendar date(kLeapYear, month - 1, day, 12, 0, status);
  const std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createInstanceForSkeleton("MMMMd", IcuLocale(_code), status));
  const UDate time = date.getTime(status);
  // This check must precede the use of the format, which may be null after a failure.
  if (U_FAILURE(status)) return fmt::format("{}/{}", month, day);
  icu::UnicodeString text;
  return ToUtf8(format->format(time, text));
}

}  // namespace pondero
