/*
 * Packs the label's fields into a style and passes it with the text and box to a TextLayout
 * whenever a result is needed, so setters only store values. Drawing has its own layout, as has
 * each measured axis.
 */
#include "engine/ui/label.h"

#include "engine/text/markup.h"

namespace engine {

REGISTER_COMPONENT(Label);

void Label::SetPlainText(std::string_view text) {
  SetText(markup ? EscapeMarkup(text) : std::string(text));
}

TextStyle Label::Style() const {
  // At size 52 and shrink 0.5 the font may go down to 26; zero turns shrinking off.
  return {.fontSize = size,
          .minFontSize = shrink < 1 ? size * shrink : 0,
          .font = font,
          .align = align,
          .verticalAlign = verticalAlign,
          .wrap = wrap,
          .markup = markup,
          .rightToLeft = rightToLeft,
          .lineSpacing = lineSpacing,
          .outline = outline,
          .outlineColor = outlineColor};
}

const TextLayout& Label::Laid() {
  _layout.Set(Marked(), Style(), GetRect()->LocalBox());
  return _layout;
}

float Label::PreferredSize(Axis axis) {
  if (_text.empty()) return 0;
  TextStyle style = Style();
  // Measures at full size, except for the height of unwrapped text, which may shrink to its given
  // width.
  if (axis == Axis::Horizontal || wrap) style.minFontSize = 0;
  const float width = axis == Axis::Horizontal ? 0 : GetRect()->Width();
  TextLayout& layout = _unbounded[static_cast<int>(axis)];
  layout.Set(Marked(), style, {{}, {width, 0}});
  // A box of exactly the measured size could wrap or shrink the text by a rounding error.
  return std::ceil(Along(axis, layout.Size())) + 1;
}

void Label::Draw(DrawList& list, const Look& look) {
  const Color shown = color * look.tint;
  if (!_text.empty() && shown.a > 0) Laid().Draw(list, look.warp * LocalToWorld(), shown);
}

}  // namespace engine
