#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/text/text_style.h"

namespace engine {

class DrawList;

// Text that has been shaped, wrapped and fitted into a box. Every box it gives is in the space of
// that one, y up.
class TextLayout {
 public:
  // One code point of the text without its markup; an icon is one too.
  struct Character {
    std::string text;
    Box box;  // As wide as it advances and as high as its line.
    int line;
    bool rightToLeft = false;  // Its run reads from the right: it ends at the left of its box.
  };
  // A stretch marked with <style="name">.
  struct Span {
    std::string text;
    std::string markup;  // The same letters, bold, italic, underlined or struck as they are marked.
    Box box;
  };

  // A box without width or height does not limit the text that way. Costs nothing when the text,
  // the style and the size of the box are as before, and the work waits until a result is needed.
  void Set(std::string_view text, const TextStyle& style, const Box& box);

  // The room that the lines take.
  Box Bounds() const;
  // What the letters cover, without their outline.
  Box InkBounds() const;
  Vec2 Size() const { return Bounds().Size(); }
  // After shrinking.
  float FontSize() const;
  int LineCount() const;
  bool IsRightToLeft() const;
  // In reading order.
  List<Character> Characters() const;
  // The words left alone on the last line of their paragraph, as line breaks part the text, that
  // could not take the word before them along.
  std::vector<std::string> Widows() const;
  List<Span> Spans(std::string_view style) const;

  // `color` is for the letters that markup gives none; its alpha holds for everything.
  void Draw(DrawList& list, const Affine& transform, Color color) const;

  // The size that text needs at its full font size; a width of zero does not wrap it.
  static Vec2 Measure(std::string_view text, TextStyle style, float width = 0);

 private:
  struct Fitted;
  Fitted& Fit() const;
  // From the paragraph's own space to that of the box.
  Affine Placement() const;

  std::string _text;
  TextStyle _style;
  Box _box;
  mutable std::shared_ptr<Fitted> _fitted;
};

}  // namespace engine
