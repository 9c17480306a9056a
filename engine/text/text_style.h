#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/enum_names.h"
#include "engine/scene/fields.h"

namespace engine {

// The faces of a text that reads from the right: its digits and Latin letters come from the bold
// sans faces that match the Arabic letters around them, rather than from the lighter Latin one.
inline constexpr std::string_view kRightToLeftFaces = "Noto Sans Arabic,Noto Sans,Comic Neue";

// Start and End are left and right, or the other way round in right-to-left text.
enum class TextAlign { Center, Left, Right, Start, End };
ENUM_NAMES(TextAlign, Center, Left, Right, Start, End)

enum class VerticalAlign { Middle, Top, Bottom };
ENUM_NAMES(VerticalAlign, Middle, Top, Bottom)

// Lengths are in the units of the box that the text is laid out in.
struct TextStyle {
  float fontSize = 1;
  float minFontSize = 0;  // Above zero, the text shrinks down to this size to fit its box.
  std::string font;       // A family; empty for the house font.
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  bool markup = true;
  bool rightToLeft = false;  // When false, the first letter decides.
  float lineSpacing = 1;
  float outline = 0;
  Color outlineColor = Color::Black();

  RECORD_FIELDS(fontSize, minFontSize, font, align, verticalAlign, wrap, markup, rightToLeft,
                lineSpacing, outline, outlineColor)

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
