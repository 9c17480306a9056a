/*
 * Text helpers that give the same result under any locale, because they work on bytes, ASCII
 * letters and std::from_chars. The parsers share one template that insists on using up the whole
 * text, and Trim underlies the parsers, IsBlank and SplitNames. CodePoints and Utf8 convert
 * between UTF-8 and whole code points, with damaged input replaced instead of refused.
 */
#include "engine/base/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Bytes outside A to Z pass through unchanged, so the bytes of multi-byte UTF-8 characters survive
// a change of case.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Mapped(std::string_view text, char (*map)(char)) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), map);
  return result;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus but no plus, so one plus is removed here. "+-5" keeps its plus and is
  // therefore refused instead of being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  // An empty text or a value out of Number's range sets the error; leftovers, as in "12px", leave
  // `end` short of the text's end.
  if (error != std::errc() || end != text.end()) return {};
  return value;
}

}  // namespace

std::string ToLower(std::string_view text) { return Mapped(text, Lower); }
std::string ToUpper(std::string_view text) { return Mapped(text, Upper); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// There is one more piece than there are separators: "a,,b" gives "a", "", "b", and an empty text
// gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    const size_t end = text.find(separator);
    pieces.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 forever, so the text is then returned as it is.
  // Replacements are not searched again: "aaa" with "aa" to "b" gives "ba".
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }

std::optional<double> ParseDouble(std::string_view text) {
  const std::optional<double> value = Parse<double>(text);
  // from_chars also reads "inf" and "nan", which are refused here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::vector<std::string> SplitNames(std::string_view names) {
  // Without this a blank list would come back from Split as one empty name.
  if (IsBlank(names)) return {};
  std::vector<std::string> pieces = Split(names, ',');
  for (std::string& piece : pieces) piece = std::string(Trim(piece));
  return pieces;
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string points;
  size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    // The mask strips the length bits from the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. E2 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    bool isWellFormed = length > 0 && at + length <= utf8.size();
    for (int i = 1; isWellFormed && i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      isWellFormed = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    // The smallest point that needs each length, indexed by that length. It refuses overlong forms
    // such as C0 80, which would decode to 0; surrogates and points past 0x10FFFF are refused
    // below.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (isWellFormed &&
        (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))) {
      isWellFormed = false;
    }
    points.push_back(isWellFormed ? point : U'\uFFFD');
    // After a bad byte the reading resumes at the very next one, so a character behind a broken
    // sequence is kept: E2 82 41 gives U+FFFD twice, then "A".
    at += isWellFormed ? length : 1;
  }
  return points;
}

// Each byte after the first carries six bits, and the first takes what is left: 0x20AC becomes E2
// 82 AC.
std::string Utf8(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t point : codePoints) {
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0 | point >> 6);
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      text += static_cast<char>(0xE0 | point >> 12);
      text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | point >> 18);
      text += static_cast<char>(0x80 | (point >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return text;
}

}  // namespace engine
