#include "game/core/helpers/texts.h"

#include "engine/base/log.h"
#include "engine/base/math.h"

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
  const int64_t amount = std::abs(int64_t{num});
  for (const Unit unit : {Unit{1'000'000'000, 1000, 'B'}, {1'000'000, 100, 'M'}, {1000, 10, 'K'}}) {
    if (amount < unit.size) continue;
    const int64_t rounded = (amount * unit.steps + unit.size / 2) / unit.size;
    return fmt::format("{}{}{}", num < 0 ? "-" : "",
                       static_cast<double>(rounded) / static_cast<double>(unit.steps), unit.letter);
  }
  return std::to_string(num);
}

std::string Stopwatch::Stop(std::string_view caller, std::string_view message,
                            std::optional<Color> color) {
  if (!_end) _end = Time::Real();
  std::string line = fmt::format("{} --> {} --> {:g}ms", caller, message, (*_end - _start) * 1000);
  if (color) {
    auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    line = fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color->r), byte(color->g),
                       byte(color->b), line);
  }
  Log::Info("{}", line);
  return line;
}

}  // namespace pondero
