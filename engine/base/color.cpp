/*
 * Parses a colour from a name or from hexadecimal digits, and gives nothing for other text.
 */
#include "engine/base/color.h"

#include <charconv>

#include "engine/base/palette.h"

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
  if (text == "clear") return Clear();
  for (const PaletteColor& entry : kPalette) {
    if (entry.name == text) return Rgb(entry.rgb);
  }
  if (!text.starts_with('#')) return {};
  text.remove_prefix(1);
  uint32_t bits = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), bits, 16);
  // from_chars stops at the first character that is no digit, so the end must be compared too.
  if (error != std::errc() || end != text.end()) return {};
  switch (text.size()) {
    case 3:
      // Spreads the digits to one per byte, then doubles each: "f80" becomes 0x0F0800, and times
      // 0x11 that is 0xFF8800.
      return Rgb(((bits & 0xF00) << 8 | (bits & 0xF0) << 4 | (bits & 0xF)) * 0x11);
    case 6:
      return Rgb(bits);
    case 8:
      return Rgb(bits >> 8).WithAlpha(static_cast<float>(bits & 0xFF) / 255);
    default:
      return {};
  }
}

}  // namespace engine
