/*
 * Shapes short texts for display by one pass over the characters or by integer rounding.
 */
#include "game/core/helpers/texts.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

namespace pondero {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

std::string SplitOnCapitalLetters(std::string_view text) {
  std::string result;
  bool inWord = false;  // a capital and the small letters after it
  for (size_t i = 0; i < text.size(); ++i) {
    const bool begins = IsUpper(text[i]) && i + 1 < text.size() && IsLower(text[i + 1]);
    // A word also ends at a digit or sign, so "Level12" gives "Level 12", while "ABCDef" gives
    // "ABC Def".
    const bool ends = inWord && !IsLower(text[i]);
    if (i > 0 && (begins || ends)) result += ' ';
    inWord = begins || (inWord && !ends);
    result += text[i];
  }
  return result;
}

std::string Clip(std::string_view text, int desiredTextLength) {
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes are not counted, so the cut falls before a whole character.
    const bool beginsCharacter = (text[i] & 0xC0) != 0x80;
    if (beginsCharacter && ++characters > desiredTextLength)
      return std::string(text.substr(0, i)) + "..";
  }
  return std::string(text);
}

std::string ToKMB(int num) {
  struct Unit {
    int64_t size, steps;  // steps: into how many it is divided by the decimals shown
    char letter;
  };
  // Widened first, because the lowest int has no positive counterpart in 32 bits.
  const int64_t amount = std::abs(int64_t{num});
  for (const Unit unit : {Unit{1'000'000'000, 1000, 'B'}, {1'000'000, 100, 'M'}, {1000, 10, 'K'}}) {
    if (amount < unit.size) continue;
    // Adding half a unit rounds to the nearest step: 1250 gives (12500 + 500) / 1000 = 13 steps,
    // shown as 1.3K.
    const int64_t rounded = (amount * unit.steps + unit.size / 2) / unit.size;
    return fmt::format("{}{}{}", num < 0 ? "-" : "",
                       static_cast<double>(rounded) / static_cast<double>(unit.steps), unit.letter);
  }
  return std::to_string(num);
}

}  // namespace pondero
