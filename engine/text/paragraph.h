#pragma once

#include <pango/pangocairo.h>

#include <functional>
#include <vector>

#include "engine/base/c_handle.h"
#include "engine/text/markup.h"
#include "engine/text/text_layout.h"

namespace engine {

// Text as Pango shapes it. Lengths are in font sizes and y points up, so one paragraph serves for
// any size. For this module only.
class Paragraph {
 public:
  // Shaped text of one run on one line.
  struct Piece {
    const TextRun& run;
    const PangoGlyphItem& glyphs;
    Vec2 origin;  // The left end of its baseline.
    float width;
  };

  Paragraph(std::string_view text, const TextStyle& style);

  // Unless `splitWords`, a word that is too long sticks out.
  void Wrap(float width, bool splitWords);

  Box Bounds() const;
  Box InkBounds() const;
  int LineCount() const;
  bool IsRightToLeft() const { return _isRightToLeft; }
  // Where the lines are aligned in the box, from 0 at the left to 1 at the right.
  float Anchor() const;
  const std::vector<TextRun>& Runs() const { return _runs; }
  // Those of one run.
  std::vector<TextLayout::Character> Characters(size_t run) const;
  void ForEachPiece(const std::function<void(const Piece&)>& visit) const;

  // A piece's letters as outlines. Pango and its fonts serve the thread that shaped the text, and
  // these can be drawn on any, beside other threads.
  struct Outline {
    CHandle<cairo_path_t, cairo_path_destroy> glyphs;  // At the size that they were shaped at.
    Vec2 origin;
    float width;
    TextFormat format;
  };

  // Where the icon of a piece goes.
  static Box IconBox(const Piece& piece);
  // On the thread that shaped it. A piece with an icon has no letters.
  static Outline Trace(const Piece& piece);
  // Makes the outline's letters the current path.
  static void Append(const Outline& outline, cairo_t* cairo);

 private:
  void ApplyFormats(const TextStyle& style);

  std::vector<TextRun> _runs;
  std::vector<int> _runStarts;  // In bytes.
  bool _isRightToLeft = false;
  bool _isCentred = false;
  float _anchor = 0;
  CHandle<PangoLayout, g_object_unref> _layout;
};

}  // namespace engine
