/*
 * Checks the texts of all languages and returns the faults as lines of text instead of throwing.
 * One check compares the keys and placeholders of each language with those of the first, in both
 * directions. The other lays out each text as a right-to-left paragraph with ICU and looks for
 * sums whose numbers change places. Both read single tables, without fallback, so a text that a
 * fallback would cover still counts as missing.
 */
#include "game/core/localization/text_check.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "engine/text/markup.h"
#include "game/core/localization/localization.h"

namespace pondero {
namespace {

constexpr int kMostPlaceholders = 10;

// Lists them in order of index, once each, so "{1} of {0}" and "{0}: {1}, {1}" both give "{0}{1}":
// a translation may reorder or repeat them. Those from {10} up are not seen.
std::string PlaceholdersOf(std::string_view text) {
  std::string found;
  for (int index = 0; index < kMostPlaceholders; ++index) {
    const std::string placeholder = fmt::format("{{{}}}", index);
    if (Contains(text, placeholder)) found += placeholder;
  }
  return found;
}

void Compare(std::string_view table, const Locale& from, const Locale& to, bool placeholders,
             std::vector<std::string>& faults) {
  const StringTable& own = Localization::Table(table, from.code);
  const StringTable& other = Localization::Table(table, to.code);
  for (const auto& [key, text] : own.All()) {
    const auto report = [&](std::string_view what) {
      // The error is built only for its message. It points to the text in `from`, as the one in
      // `to` may not exist.
      faults.emplace_back(ContentError(text.File(), text.Line(), what).what());
    };
    if (!own.HasText(key)) continue;
    if (!other.HasText(key)) {
      report(fmt::format("'{}' has no text in language '{}'", key, to.code));
    } else if (placeholders && PlaceholdersOf(own.Text(key)) != PlaceholdersOf(other.Text(key))) {
      // Only the "other" forms are compared, since Text is asked for no particular form.
      report(fmt::format("'{}' has other placeholders in language '{}'", key, to.code));
    }
  }
}

// The forms that CheckPluralForms allows; one left out here would not be searched for sums.
constexpr std::string_view kPluralForms[] = {"zero", "one", "two", "few", "many", "other"};

bool IsSign(UChar32 letter) {
  return letter == '+' || letter == '-' || letter == U'\u2212' || letter == U'\u00d7' ||
         letter == U'\u00f7' || letter == '=' || letter == '/' || letter == '*';
}
bool IsBlank(UChar32 letter) { return letter == ' ' || letter == U'\u00a0'; }
bool IsDigit(UChar32 letter) { return letter >= '0' && letter <= '9'; }

bool HasRightToLeftLetters(const icu::UnicodeString& text) {
  for (int i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UCharDirection direction = u_charDirection(text.char32At(i));
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
  }
  return false;
}

// Where each number of a sum begins, and where the sum ends: digits, then a sign and digits again,
// with a blank or none on either side of the sign.
struct Sum {
  std::vector<int> numbers;
  int end;
};

// Positions are UTF-16 indices: "8 ÷ 4" gives the numbers 0 and 4 and the end 5. A range such as
// "3-5" counts as a sum too.
std::vector<Sum> SumsOf(const icu::UnicodeString& text) {
  std::vector<Sum> sums;
  const int length = text.length();
  const auto skipDigits = [&](int at) {
    while (at < length && IsDigit(text.charAt(at))) ++at;
    return at;
  };
  for (int at = 0; at < length;) {
    if (!IsDigit(text.charAt(at)) || (at > 0 && IsDigit(text.charAt(at - 1)))) {
      ++at;
      continue;
    }
    std::vector<int> numbers{at};
    at = skipDigits(at);
    for (;;) {
      // `next` looks ahead while `at` stays behind the last number, so in "3+1=" the sum ends
      // after the 1 and the '=' is left out.
      int next = at;
      if (next < length && IsBlank(text.charAt(next))) ++next;
      if (next >= length || !IsSign(text.char32At(next))) break;
      next = text.moveIndex32(next, 1);
      if (next < length && IsBlank(text.charAt(next))) ++next;
      if (next >= length || !IsDigit(text.charAt(next))) break;
      numbers.push_back(next);
      at = skipDigits(next);
    }
    if (numbers.size() > 1) sums.push_back({std::move(numbers), at});
  }
  return sums;
}

// The first sum that a paragraph read from the right shows backwards, or "".
std::string BackwardSum(std::string_view markup) {
  // Markup goes first, so that tags do not come between the numbers or count as letters.
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(StripMarkup(markup));
  if (!HasRightToLeftLetters(text)) return "";
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
  // ICU keeps a pointer to the characters and does not copy them, so `text` must outlive `bidi`
  // and stay unchanged.
  ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_RTL, nullptr, &status);
  if (U_FAILURE(status)) return "";
  for (const auto& [numbers, end] : SumsOf(text)) {
    for (size_t i = 1; i < numbers.size(); ++i) {
      // Each number must stand to the left of the next. After Hebrew letters "3×1" is laid out as
      // "1×3": the 3 has the higher visual index, and the whole sum is returned as written.
      if (ubidi_getVisualIndex(bidi.get(), numbers[i - 1], &status) <
          ubidi_getVisualIndex(bidi.get(), numbers[i], &status))
        continue;
      std::string sum;
      return text.tempSubStringBetween(numbers.front(), end).toUTF8String(sum);
    }
  }
  return "";
}

}  // namespace

std::vector<std::string> FindBackwardSums() {
  std::vector<std::string> faults;
  for (const Locale& locale : Localization::AvailableLocales()) {
    for (const std::string_view table : TableNames::kAll) {
      const StringTable& texts = Localization::Table(table, locale.code);
      for (const auto& [key, node] : texts.All()) {
        std::string found;
        for (const std::string_view form : kPluralForms) {
          // A form that is not written gives the "other" text, so asking for all six is harmless.
          // The search stops at the first hit: one fault for each key and language.
          if (found.empty()) found = BackwardSum(texts.Text(key, form));
        }
        if (found.empty()) continue;
        faults.emplace_back(
            ContentError(node.File(), node.Line(),
                         fmt::format("'{}' shows the sum '{}' backwards when read from the right: "
                                     "put it between U+2066 and U+2069",
                                     key, found))
                .what());
      }
    }
  }
  return faults;
}

std::vector<std::string> FindUnmatchedTexts() {
  std::vector<std::string> faults;
  const List<Locale>& locales = Localization::AvailableLocales();
  for (const std::string_view table : TableNames::kAll) {
    for (int i = 1; i < locales.Count(); ++i) {
      // The first pass finds keys that the other language lacks, the second those that the first
      // language lacks. Placeholders are compared in the second only, so a difference is reported
      // once, at its place in the other language's file.
      Compare(table, locales[0], locales[i], false, faults);
      Compare(table, locales[i], locales[0], true, faults);
    }
  }
  return faults;
}

}  // namespace pondero
