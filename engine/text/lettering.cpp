#include "engine/text/lettering.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/cairo_canvas.h"
#include "engine/assets/picture_source.h"
#include "engine/base/log.h"
#include "engine/text/paragraph.h"

namespace engine {
namespace {

// Letters are thickened by so much of the font size: those of the Latin house face to match the
// sans faces and the art, and any in <b>, since the fonts are at their boldest already.
constexpr float kLatinGrowth = 0.011f;
constexpr float kBoldGrowth = 0.015f;
constexpr std::string_view kLatinFace = "Comic Neue";

bool IsInLatinFace(const Paragraph::Piece& piece) {
  const CHandle<PangoFontDescription, pango_font_description_free> face(
      pango_font_describe(piece.glyphs.item->analysis.font));
  const char* family = pango_font_description_get_family(face.get());
  return family != nullptr && family == kLatinFace;
}

float GrowthOf(const Paragraph::Piece& piece) {
  return (IsInLatinFace(piece) ? kLatinGrowth : 0) + (piece.run.format.bold ? kBoldGrowth : 0);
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

// The letters' own fill is cut out of their outline, so that in a faded group the outline does not
// show through them and grey them. A band about this many pixels wide is left under the edge of the
// fill, where the two pictures, rasterised on grids of their own and filtered, would otherwise both
// be partly clear and let what is behind them through.
constexpr float kBandUnderTheLetters = 2;

// Shrinks the shape in an alpha mask by `radius` pixels on every side: each pixel takes the least
// value of a square around it, a row and then a column at a time, and what lies outside the mask
// counts as empty.
void Erode(unsigned char* pixels, int width, int height, int stride, int radius) {
  std::vector<unsigned char> before(pixels, pixels + ptrdiff_t{stride} * height);
  const auto row = [&](unsigned char* base, int y) { return base + ptrdiff_t{y} * stride; };
  for (int y = 0; y < height; ++y) {
    unsigned char* const out = row(pixels, y);
    const unsigned char* const in = row(before.data(), y);
    std::fill_n(out, width, 0);
    if (width <= 2 * radius) continue;
    std::fill(out + radius, out + width - radius, 255);
    for (int k = -radius; k <= radius; ++k) {
      for (int x = radius; x < width - radius; ++x) out[x] = std::min(out[x], in[x + k]);
    }
  }
  before.assign(pixels, pixels + ptrdiff_t{stride} * height);
  for (int y = 0; y < height; ++y) {
    unsigned char* const out = row(pixels, y);
    if (y < radius || y >= height - radius) {
      std::fill_n(out, width, 0);
      continue;
    }
    for (int k = -radius; k <= radius; ++k) {
      const unsigned char* const in = row(before.data(), y + k);
      for (int x = 0; x < width; ++x) out[x] = std::min(out[x], in[x]);
    }
  }
}

class LetterSource : public PictureSource {
 public:
  // With an outline, all the letters grown by it, less their fill; without, those of one colour.
  LetterSource(std::shared_ptr<const Letters> letters, float outline, std::optional<Color> color)
      : _letters(std::move(letters)), _outline(outline), _color(color) {
    bounds = _letters->inkBounds.Grown(outline + kLatinGrowth + kBoldGrowth);
  }

  Bitmap Rasterize(const RasterRequest& request) const override {
    Bitmap bitmap = request.BlankBitmap();
    const CairoContext context = DrawOn(bitmap);
    cairo_t* const cairo = context.get();
    Place(cairo, request, bitmap.Width(), bitmap.Height());
    if (_outline > 0) {
      DrawOutline(cairo, request, bitmap.Width(), bitmap.Height());
      return bitmap;
    }
    for (const auto& [letter, growth] : _letters->pieces) {
      if (letter.format.color != _color) continue;
      Paragraph::Append(letter, cairo);
      cairo_fill_preserve(cairo);
      cairo_set_line_width(cairo, 2 * growth);
      cairo_stroke(cairo);
    }
    return bitmap;
  }
  // The letters were traced on the main thread; what is left is cairo's alone, on a bitmap of its
  // own.
  bool RastersOnAnyThread() const override { return true; }

 private:
  void Place(cairo_t* cairo, const RasterRequest& request, int width, int height) const {
    const Box area = request.Area(bounds);
    cairo_scale(cairo, width / area.Width(), -height / area.Height());
    cairo_translate(cairo, -area.min.x, -area.max.y);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  }

  // The letters' strokes, and their fills through a mask that, shrunk, then cuts them out again.
  // The fills are filled once, in the mask; the band makes up for the growth that they lack there.
  void DrawOutline(cairo_t* cairo, const RasterRequest& request, int width, int height) const {
    const CairoSurface fills(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    const CairoContext filling(cairo_create(fills.get()));
    Place(filling.get(), request, width, height);
    float leastGrowth = kLatinGrowth + kBoldGrowth;
    for (const auto& [letter, growth] : _letters->pieces) {
      Paragraph::Append(letter, cairo);
      cairo_set_line_width(cairo, 2 * (_outline + growth));
      cairo_stroke(cairo);
      Paragraph::Append(letter, filling.get());
      cairo_fill(filling.get());
      leastGrowth = std::min(leastGrowth, growth);
    }
    cairo_surface_flush(fills.get());
    cairo_identity_matrix(cairo);
    cairo_mask_surface(cairo, fills.get(), 0, 0);

    unsigned char* const mask = cairo_image_surface_get_data(fills.get());
    if (mask == nullptr) return;  // Cairo had no memory for it.
    const Box area = request.Area(bounds);
    const float pixels = std::min(width / area.Width(), height / area.Height()) * leastGrowth;
    Erode(mask, width, height, cairo_image_surface_get_stride(fills.get()),
          static_cast<int>(std::max(std::lround(kBandUnderTheLetters - pixels), 0L)));
    cairo_surface_mark_dirty(fills.get());
    cairo_set_operator(cairo, CAIRO_OPERATOR_DEST_OUT);
    cairo_mask_surface(cairo, fills.get(), 0, 0);
  }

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
