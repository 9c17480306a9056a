/*
 * Holds a colour as four floats, with constexpr helpers to build, combine and compare colours.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Straight (not premultiplied) sRGB, each channel from 0 to 1. White by default.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128 / 255 and b = 0.
  static constexpr Color Rgb(uint32_t rgb) {
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255, static_cast<float>(rgb >> 8 & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255, 1};
  }
  static constexpr Color White() { return {}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#rgb", "#rrggbb", "#rrggbbaa" or a name from the palette.
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // The operators work on alpha like the other channels and clamp nothing, so a result can leave
  // the range 0 to 1. Differences may thus be negative, which a blend such as p + (q - p) * t
  // needs.
  friend constexpr Color operator+(Color p, Color q) {
    return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
  }
  friend constexpr Color operator-(Color p, Color q) {
    return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
  }
  friend constexpr Color operator*(Color p, Color q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
  }
  friend constexpr Color operator*(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a * f};
  }
  // Compares floats exactly, so colours reached by different arithmetic can be unequal.
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
