#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/widget.h"

namespace engine {

// Text in its object's rect, with markup. It wraps, and shrinks when it would not fit.
class Label final : public Graphic, public IPreferredSize {
 public:
  Label() { color = Color::Black(); }

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // For text from outside, which must show letter for letter.
  void SetPlainText(std::string_view text);
  void SetFont(std::string family) { font = std::move(family); }
  void SetFontSize(float fontSize) { size = fontSize; }

  // As it is drawn, after shrinking. Its boxes are in the object's space.
  const TextLayout& Laid();
  float FontSize() { return Laid().FontSize(); }

  // The width of its longest line unwrapped; its height at the width it has.
  float PreferredSize(Axis axis) override;
  void Draw(DrawList& list, const Look& look) override;

  float size = 52;
  float shrink = 0.5f;  // The share of `size` that it may shrink to.
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = false;  // Needs markup.
  bool wrap = true;
  bool markup = true;
  bool rightToLeft = false;  // When false, the first letter decides.
  float lineSpacing = 1;
  float outline = 0;
  Color outlineColor = Color::Black();
  std::string font;
  FIELDS(Graphic, _text, size, shrink, align, verticalAlign, bold, wrap, markup, rightToLeft,
         lineSpacing, outline, outlineColor, font)

 private:
  TextStyle Style() const;
  std::string Marked() const { return bold && markup ? "<b>" + _text : _text; }

  std::string _text;
  TextLayout _layout;
  TextLayout _unbounded[2];  // By axis. They remember their results from frame to frame.
};

}  // namespace engine
