#include "engine/text/lettering.h"

#include "engine/assets/cairo_canvas.h"
#include "engine/assets/picture_source.h"
#include "engine/base/log.h"
#include "engine/text/paragraph.h"

namespace engine {
namespace {

// Letters are thickened by so much of the font size: Latin ones to match the Arabic font and the
// art, and any in <b>, since the fonts are at their boldest already.
constexpr float kLatinGrowth = 0.011f;
constexpr float kBoldGrowth = 0.015f;

float GrowthOf(const Paragraph::Piece& piece) {
  const bool isArabic = piece.glyphs.item->analysis.script == PANGO_SCRIPT_ARABIC;
  return (isArabic ? 0 : kLatinGrowth) + (piece.run.format.bold ? kBoldGrowth : 0);
}

// A paragraph's letters, traced once for all its pictures and sizes.
struct Letters {
  struct Piece {
    Paragraph::Outline outline;
    float growth;
  };

  std::vector<Piece> pieces;
  Box inkBounds;
};

std::shared_ptr<const Letters> LettersOf(const Paragraph& paragraph) {
  auto letters = std::make_shared<Letters>();
  letters->inkBounds = paragraph.InkBounds();
  paragraph.ForEachPiece([&](const Paragraph::Piece& piece) {
    if (piece.run.icon.empty()) {
      letters->pieces.push_back({Paragraph::Trace(piece), GrowthOf(piece)});
    }
  });
  return letters;
}

class LetterSource : public PictureSource {
 public:
  // With an outline, all the letters grown by it; without, those of one colour.
  LetterSource(std::shared_ptr<const Letters> letters, float outline, std::optional<Color> color)
      : _letters(std::move(letters)), _outline(outline), _color(color) {
    bounds = _letters->inkBounds.Grown(outline + kLatinGrowth + kBoldGrowth);
  }

  Bitmap Rasterize(const RasterRequest& request) const override {
    Bitmap bitmap = request.BlankBitmap();
    const CairoContext context = DrawOn(bitmap);
    cairo_t* const cairo = context.get();
    const Box area = request.Area(bounds);
    cairo_scale(cairo, bitmap.Width() / area.Width(), -bitmap.Height() / area.Height());
    cairo_translate(cairo, -area.min.x, -area.max.y);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (const auto& [outline, growth] : _letters->pieces) {
      if (_outline == 0 && outline.format.color != _color) continue;
      Paragraph::Append(outline, cairo);
      cairo_fill_preserve(cairo);
      cairo_set_line_width(cairo, 2 * (_outline + growth));
      cairo_stroke(cairo);
    }
    return bitmap;
  }
  // The letters were traced on the main thread; what is left is cairo's alone, on a bitmap of its
  // own.
  bool RastersOnAnyThread() const override { return true; }

 private:
  std::shared_ptr<const Letters> _letters;
  float _outline;
  std::optional<Color> _color;
};

Lettering IconOf(const Paragraph::Piece& piece) {
  const Picture icon = Picture::Load(piece.run.icon);
  const Box room = Paragraph::IconBox(piece);
  const Vec2 size = icon.Size() * (room.Width() / std::max(icon.Size().x, icon.Size().y));
  return {Lettering::Kind::Icon, icon, Box::Around(room.Center(), size)};
}

}  // namespace

std::vector<Lettering> LetteringOf(std::shared_ptr<const Paragraph> paragraph, float outline) {
  std::vector<Lettering> layers;
  if (paragraph->InkBounds().IsEmpty()) return layers;
  const std::shared_ptr<const Letters> letters = LettersOf(*paragraph);
  const auto add = [&](Lettering::Kind kind, float growth, std::optional<Color> color) {
    const Picture picture(std::make_shared<LetterSource>(letters, growth, color));
    layers.push_back({kind, picture, picture.Bounds(), color});
  };
  if (outline > 0) add(Lettering::Kind::Outline, outline, std::nullopt);
  paragraph->ForEachPiece([&](const Paragraph::Piece& piece) {
    const std::optional<Color> color = piece.run.format.color;
    const auto hasThatColor = [&](const Lettering& layer) {
      return layer.kind == Lettering::Kind::Letters && layer.color == color;
    };
    if (!piece.run.icon.empty()) {
      Guarded([&] { layers.push_back(IconOf(piece)); });
    } else if (std::ranges::none_of(layers, hasThatColor)) {
      add(Lettering::Kind::Letters, 0, color);
    }
  });
  return layers;
}

}  // namespace engine
