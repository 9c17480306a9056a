#include "engine/text/text_layout.h"

#include <optional>
#include <ranges>

#include "engine/base/strings.h"
#include "engine/render/draw_list.h"
#include "engine/text/lettering.h"
#include "engine/text/markup.h"
#include "engine/text/paragraph.h"

namespace engine {
namespace {

constexpr int kShrinkSteps = 7;
// In font sizes. A box made to the measure of its text must hold it in spite of rounding.
constexpr float kSlack = 0.01f;
constexpr float kSmallestFont = 1e-4f;

// Lays the paragraph out for the largest size that fits, and returns that size.
float FitFontSize(Paragraph& paragraph, const TextStyle& style, Vec2 room) {
  const auto wrap = [&](float size, bool splitWords) {
    if (style.wrap && room.x > 0) paragraph.Wrap(room.x / size + kSlack, splitWords);
  };
  const auto fits = [&](float size) {
    wrap(size, false);
    const Vec2 needed = paragraph.Bounds().Size();
    return (room.x <= 0 || needed.x <= room.x / size + kSlack) &&
           (room.y <= 0 || needed.y <= room.y / size + kSlack);
  };
  float size = std::max(style.fontSize, kSmallestFont);
  if (style.minFontSize > 0 && style.minFontSize < size && !fits(size)) {
    float tooLarge = std::exchange(size, style.minFontSize);
    for (int step = 0; step < kShrinkSteps; ++step) {
      const float middle = (size + tooLarge) / 2;
      (fits(middle) ? size : tooLarge) = middle;
    }
  }
  wrap(size, true);
  return size;
}

// A no-break space, which keeps two words on one line.
constexpr std::string_view kJoiner = "\u00a0";

// The word that each paragraph of the text, as line breaks part it, leaves alone on its last line,
// by the paragraph's number. A word is alone where the paragraph takes more than one line and its
// last line holds no space, nor a no-break space that already joins two words.
std::vector<std::pair<int, std::string>> WidowsOf(const Paragraph& paragraph) {
  std::vector<std::pair<int, std::string>> widows;
  if (paragraph.LineCount() < 2) return widows;
  int number = 0, firstLine = -1, lastLine = -1;
  std::vector<TextLayout::Character> lastLineLetters;
  const auto close = [&] {
    std::string line;
    for (const TextLayout::Character& character : lastLineLetters) line += character.text;
    const std::string_view word = Trim(line);
    if (lastLine > firstLine && !word.empty() && word.find(' ') == std::string_view::npos &&
        word.find(kJoiner) == std::string_view::npos) {
      widows.emplace_back(number, std::string(word));
    }
    ++number;
    firstLine = lastLine = -1;
    lastLineLetters.clear();
  };
  for (size_t run = 0; run < paragraph.Runs().size(); ++run) {
    for (const TextLayout::Character& character : paragraph.Characters(run)) {
      if (character.text == "\n") {
        close();
        continue;
      }
      if (firstLine < 0) firstLine = character.line;
      if (character.line != lastLine) lastLineLetters.clear();
      lastLine = character.line;
      lastLineLetters.push_back(character);
    }
  }
  close();
  return widows;
}

// Where each paragraph of the text begins and ends, in bytes, as line breaks part it.
std::vector<std::pair<size_t, size_t>> ParagraphsOf(std::string_view text, bool markup) {
  constexpr std::string_view kBreak = "<br>";
  std::vector<std::pair<size_t, size_t>> paragraphs;
  size_t start = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool isTag = markup && EqualsIgnoreCase(text.substr(at, kBreak.size()), kBreak);
    if (text[at] != '\n' && !isTag) continue;
    paragraphs.emplace_back(start, at);
    start = at + (isTag ? kBreak.size() : 1);
  }
  paragraphs.emplace_back(start, text.size());
  return paragraphs;
}

// The text with the word that ends a paragraph joined to the one before it, so that the lone word
// takes that one along. Nothing when markup or a line break follows the space before it.
std::optional<std::string> Joined(const std::string& text, bool markup, int paragraph) {
  const auto paragraphs = ParagraphsOf(text, markup);
  if (paragraph >= static_cast<int>(paragraphs.size())) return std::nullopt;
  const auto [start, end] = paragraphs[paragraph];
  const std::string_view own = std::string_view(text).substr(start, end - start);
  const size_t last = own.find_last_not_of(' ');
  const size_t space = last == std::string::npos ? last : own.rfind(' ', last);
  if (space == std::string::npos || space == 0 || own.find('<', space) != std::string::npos)
    return std::nullopt;
  std::string joined = text;
  joined.replace(start + space, 1, kJoiner);
  return joined;
}

float AnchorOf(VerticalAlign align) {
  return align == VerticalAlign::Middle ? 0.5f : align == VerticalAlign::Top ? 1 : 0;
}

// Letters in the markup that gives them the look of their run, bar the colour and size, which
// whoever shows them again chooses.
std::string Dressed(std::string_view letters, const TextFormat& format) {
  std::string open, close;
  for (const auto& [tag, on] : {std::pair{"b", format.bold}, std::pair{"i", format.italic},
                                std::pair{"u", format.underline}, std::pair{"s", format.struck}}) {
    if (!on) continue;
    open += std::string("<") + tag + ">";
    close.insert(0, std::string("</") + tag + ">");
  }
  return open + EscapeMarkup(letters) + close;
}

}  // namespace

struct TextLayout::Fitted {
  std::shared_ptr<const Paragraph> paragraph;
  float fontSize;
  Box bounds;
  float anchor;  // The paragraph's, kept here as it is asked for each time the text is drawn.
  std::optional<std::vector<Lettering>> lettering;  // Made when first drawn.
};

void TextLayout::Set(std::string_view text, const TextStyle& style, const Box& box) {
  const bool isResized =
      !Approximately(box.Width(), _box.Width()) || !Approximately(box.Height(), _box.Height());
  _box = box;
  if (!isResized && text == _text && style == _style) return;
  _text = text;
  _style = style;
  _fitted.reset();
}

TextLayout::Fitted& TextLayout::Fit() const {
  if (!_fitted) {
    auto paragraph = std::make_shared<Paragraph>(_text, _style);
    float fontSize = FitFontSize(*paragraph, _style, _box.Size());
    // A join is taken only if the two words then fit on the paragraph's last line, with no more
    // lines and no smaller letters. The last paragraph goes first, so that the places of the
    // spaces before it still hold.
    std::string text = _text;
    const auto widows = _style.wrap ? WidowsOf(*paragraph) : decltype(WidowsOf(*paragraph)){};
    for (const auto& [number, word] : widows | std::views::reverse) {
      const auto joined = Joined(text, _style.markup, number);
      if (!joined) continue;
      auto rewrapped = std::make_shared<Paragraph>(*joined, _style);
      const float size = FitFontSize(*rewrapped, _style, _box.Size());
      if (size >= fontSize && rewrapped->LineCount() == paragraph->LineCount() &&
          WidowsOf(*rewrapped).size() < WidowsOf(*paragraph).size()) {
        paragraph = std::move(rewrapped);
        fontSize = size;
        text = *joined;
      }
    }
    _fitted = std::make_shared<Fitted>(
        Fitted{paragraph, fontSize, paragraph->Bounds(), paragraph->Anchor()});
  }
  return *_fitted;
}

Affine TextLayout::Placement() const {
  const Fitted& fitted = Fit();
  const Vec2 anchor{fitted.anchor, AnchorOf(_style.verticalAlign)};
  const Vec2 inText = fitted.bounds.min + fitted.bounds.Size() * anchor;
  const Vec2 inBox = _box.min + _box.Size() * anchor;
  return Affine::Pose(inBox - inText * fitted.fontSize, {}, Vec3::All(fitted.fontSize));
}

Box TextLayout::Bounds() const { return Placement().Bounds(Fit().bounds); }
Box TextLayout::InkBounds() const { return Placement().Bounds(Fit().paragraph->InkBounds()); }

std::vector<std::string> TextLayout::Widows() const {
  std::vector<std::string> words;
  if (!_style.wrap) return words;
  for (auto& [number, word] : WidowsOf(*Fit().paragraph)) words.push_back(std::move(word));
  return words;
}
float TextLayout::FontSize() const { return Fit().fontSize; }
int TextLayout::LineCount() const { return Fit().paragraph->LineCount(); }
bool TextLayout::IsRightToLeft() const { return Fit().paragraph->IsRightToLeft(); }

List<TextLayout::Character> TextLayout::Characters() const {
  const Paragraph& paragraph = *Fit().paragraph;
  const Affine placement = Placement();
  List<Character> characters;
  for (size_t run = 0; run < paragraph.Runs().size(); ++run) {
    for (Character character : paragraph.Characters(run)) {
      character.box = placement.Bounds(character.box);
      characters.push_back(std::move(character));
    }
  }
  return characters;
}

List<TextLayout::Span> TextLayout::Spans(std::string_view style) const {
  const Paragraph& paragraph = *Fit().paragraph;
  const Affine placement = Placement();
  List<Span> spans;
  int lastMark = 0;
  for (size_t run = 0; run < paragraph.Runs().size(); ++run) {
    const TextFormat& format = paragraph.Runs()[run].format;
    if (!EqualsIgnoreCase(format.style, style)) continue;
    std::string letters;
    for (const Character& character : paragraph.Characters(run)) {
      const Box box = placement.Bounds(character.box);
      if (std::exchange(lastMark, format.styleNumber) != format.styleNumber || spans.empty()) {
        spans.push_back({"", "", box});
      }
      letters += character.text;
      spans.back().text += character.text;
      spans.back().box = spans.back().box.Including(box);
    }
    if (!letters.empty()) spans.back().markup += Dressed(letters, format);
  }
  return spans;
}

void TextLayout::Draw(DrawList& list, const Affine& transform, Color color) const {
  if (_text.empty() || color.a <= 0) return;
  Fitted& fitted = Fit();
  if (!fitted.lettering) {
    fitted.lettering = LetteringOf(fitted.paragraph, _style.outline / fitted.fontSize);
  }
  const Affine toWorld = transform * Placement();
  for (const Lettering& layer : *fitted.lettering) {
    Color tint = layer.color.value_or(color.WithAlpha(1));
    if (layer.kind == Lettering::Kind::Outline) tint = _style.outlineColor;
    if (layer.kind == Lettering::Kind::Icon) tint = Color::White();
    list.Add({.picture = layer.picture,
              .transform = toWorld,
              .rect = layer.box,
              .color = tint.WithAlpha(tint.a * color.a)});
  }
}

Vec2 TextLayout::Measure(std::string_view text, TextStyle style, float width) {
  style.minFontSize = 0;
  TextLayout layout;
  layout.Set(text, style, {{}, {width, 0}});
  return layout.Size();
}

}  // namespace engine
