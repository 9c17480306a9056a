#include "game/retention/daily_gift/invariant_date_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace pondero::InvariantDateText {
namespace {

bool IsShaped(std::string_view text, std::string_view shape) {
  return text.size() == shape.size() && std::ranges::equal(text, shape, [](char c, char s) {
           return s == '9' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == s;
         });
}

}  // namespace

std::string Format(DateTime utc) { return utc.Format("MM/dd/yyyy HH:mm:ss"); }

std::optional<DateTime> TryParse(std::string_view text) {
  if (!IsShaped(text, "99/99/9999 99:99:99")) return std::nullopt;
  return DateTime::TryParseUtc(fmt::format("{}-{}-{}T{}", text.substr(6, 4), text.substr(0, 2),
                                           text.substr(3, 2), text.substr(11)));
}

std::optional<DateTime> TryParseDate(std::string_view text) {
  if (!IsShaped(text, "9999-99-99")) return std::nullopt;
  const std::optional<DateTime> date = DateTime::TryParse(text);
  return date ? std::optional(date->WithKind(DateTimeKind::Local)) : std::nullopt;
}

}  // namespace pondero::InvariantDateText
