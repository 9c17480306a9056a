#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace engine {

// How a stretch of text differs from the text around it.
struct TextFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool struck = false;
  bool unbreakable = false;
  float scale = 1;
  float rise = 0;  // In font sizes.
  std::optional<Color> color;
  std::string style;    // The name given by <style="...">, which marks text and changes nothing.
  int styleNumber = 0;  // Tells neighbouring marks apart.
};

// Text of one format, or an inline icon, whose text is a placeholder character.
struct TextRun {
  std::string text;
  TextFormat format;
  std::string icon;  // The name of its picture.
};

// Splits text at its tags (see docs/drawing.md). What is no known tag stays as it is written.
std::vector<TextRun> ParseMarkup(std::string_view markup);

// Makes text from outside show letter for letter when it is put into markup.
std::string EscapeMarkup(std::string_view text);

// The letters alone.
std::string StripMarkup(std::string_view markup);

}  // namespace engine
