/*
 * Shapes text with Pango at one fixed size and reports its geometry in font sizes with y up. The
 * constructor joins the texts of the parsed runs into one layout and remembers the byte at which
 * each run starts, which is how shaped pieces and characters are traced back to their runs. Wrap
 * changes that layout in place, so bounds, line counts, anchors and pieces hold for the latest
 * width and must be asked for again after it. Pieces can be traced into cairo paths, which later
 * drawing uses without touching Pango.
 */
#include "engine/text/paragraph.h"

#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kHouseFonts = "Comic Neue,Noto Sans Arabic,Noto Sans";
// Everything is shaped at this one size, unhinted.
constexpr int kPixelsPerEm = 64;
constexpr float kUnitsPerEm = kPixelsPerEm * PANGO_SCALE;
// Keeps the width within an int once in Pango units: 10,000 * 64 * 1024 is 655,360,000.
constexpr float kWidestLine = 10'000;

// Set by us, because the Arabic font asks for twice the room of the Latin one.
constexpr float kLineHeight = 1.15f;
constexpr float kRightToLeftLineHeight = 1.4f;
constexpr float kIconSize = 1.05f;
constexpr float kIconAdvance = 1.2f;
// The height of an icon's centre above the baseline, in font sizes like the lengths around it.
constexpr float kIconMiddle = 0.33f;
constexpr float kRuleThickness = 0.07f;
// The lower edge of the rule, with y up: an underline spans -0.17 to -0.10.
constexpr float kUnderlineHeight = -0.17f;
constexpr float kStrikeHeight = 0.24f;

int ToUnits(float ems) { return static_cast<int>(ems * kUnitsPerEm); }
// Pango's y points down, hence the minus: (32768, 65536) gives (0.5, -1).
Vec2 ToPoint(int x, int y) { return Vec2(x, -y) / kUnitsPerEm; }

// Right-to-left characters come with a negative width.
Box ToBox(const PangoRectangle& rect) {
  const Vec2 corner = ToPoint(rect.x, rect.y);
  // Starting from one corner and including the opposite one gives an ordered box whatever the sign
  // of the width.
  return Box{corner, corner}.Including(ToPoint(rect.x + rect.width, rect.y + rect.height));
}

std::string ValidUtf8(std::string_view text) {
  // An empty view may have a null pointer, for which GLib returns null, and a std::string cannot
  // be made from that.
  if (text.empty()) return "";
  return CHandle<char, g_free>(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())))
      .get();
}

bool StartsRightToLeft(const std::string& text) {
  const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(text);
  // The first strongly directional letter decides, so digits in front of Arabic do not count. Text
  // without such a letter is neutral and reads from the left.
  return ubidi_getBaseDirection(wide.getBuffer(), wide.length()) == UBIDI_RTL;
}

// The caller owns the layout. It holds its own reference to the context, so the handle here may
// let go.
PangoLayout* NewLayout(const std::string& font, bool isRightToLeft) {
  const CHandle<PangoContext, g_object_unref> context(
      pango_font_map_create_context(pango_cairo_font_map_get_default()));
  const CHandle<cairo_font_options_t, cairo_font_options_destroy> options(
      cairo_font_options_create());
  // Hinting and rounding would fit the glyphs to the pixel grid of this one size, and the shapes
  // and advances are reused at others.
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), false);
  pango_context_set_language(context.get(), pango_language_from_string("en"));
  pango_context_set_base_dir(context.get(),
                             isRightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);

  const CHandle<PangoFontDescription, pango_font_description_free> face(
      pango_font_description_new());
  const std::string families = (font.empty() ? "" : font + ',') +
                               std::string(isRightToLeft ? kRightToLeftFaces : kHouseFonts);
  pango_font_description_set_family(face.get(), families.c_str());
  pango_font_description_set_weight(face.get(), PANGO_WEIGHT_BOLD);
  // An absolute size is in device units, so no screen resolution enters and an em is exactly 64
  // pixels.
  pango_font_description_set_absolute_size(face.get(), kUnitsPerEm);

  PangoLayout* layout = pango_layout_new(context.get());
  pango_layout_set_font_description(layout, face.get());
  // With automatic direction, Pango would judge paragraphs by their own letters and swap left and
  // right alignment where they differ from the base direction.
  pango_layout_set_auto_dir(layout, false);
  return layout;
}

bool IsLeftmost(TextAlign align, bool isRightToLeft) {
  // Center gives false here, which leaves the constructor's _anchor at 1, as Anchor needs for
  // wrapped right-to-left text.
  return align == TextAlign::Left || align == (isRightToLeft ? TextAlign::End : TextAlign::Start);
}

// Centred lines that read from the right start flush at the right, ragged at the left, as an
// Arabic reader's eye expects a paragraph of several lines.
PangoAlignment ToPango(TextAlign align, bool isRightToLeft) {
  if (align == TextAlign::Center) return isRightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_CENTER;
  return IsLeftmost(align, isRightToLeft) ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
}

}  // namespace

Paragraph::Paragraph(std::string_view text, const TextStyle& style)
    : _runs(style.markup ? ParseMarkup(ValidUtf8(text)) : std::vector<TextRun>{{ValidUtf8(text)}}) {
  std::string letters;
  for (const TextRun& run : _runs) {
    // Offsets are in bytes, as Pango counts: "a<b>bc</b>" has the runs "a" and "bc", starting at 0
    // and 1.
    _runStarts.push_back(static_cast<int>(letters.size()));
    letters += run.text;
  }
  _isRightToLeft = style.rightToLeft || StartsRightToLeft(letters);
  _layout.reset(NewLayout(style.font, _isRightToLeft));
  pango_layout_set_text(_layout.get(), letters.c_str(), -1);
  pango_layout_set_alignment(_layout.get(), ToPango(style.align, _isRightToLeft));
  _isCentred = style.align == TextAlign::Center;
  _anchor = IsLeftmost(style.align, _isRightToLeft) ? 0.f : 1.f;
  // Comes last, since it needs the direction, the run starts and the layout.
  ApplyFormats(style);
}

void Paragraph::ApplyFormats(const TextStyle& style) {
  const CHandle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  const float lineHeight =
      (_isRightToLeft ? kRightToLeftLineHeight : kLineHeight) * style.lineSpacing;
  // Its range is left at the whole text: a word split at the end of a line gets no hyphen.
  pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
  // The run's number becomes the red of its colour, which is never painted. Past 65,535 it wraps
  // around, but neighbours still differ.
  for (size_t i = 0; i < _runs.size(); ++i) {
    const auto& [text, format, icon] = _runs[i];
    const auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = _runStarts[i];
      attribute->end_index = _runStarts[i] + text.size();
      pango_attr_list_insert(attributes.get(), attribute);
    };
    // A colour of its own keeps each run in pieces of its own, and letters still join across it.
    add(pango_attr_foreground_new(static_cast<guint16>(i), 0, 0));
    add(pango_attr_line_height_new_absolute(ToUnits(lineHeight * format.scale)));
    if (format.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    if (format.scale != 1) add(pango_attr_scale_new(format.scale));
    if (format.rise != 0) add(pango_attr_rise_new(ToUnits(format.rise)));
    if (format.unbreakable) add(pango_attr_allow_breaks_new(false));
    if (!icon.empty()) {
      // Pango measures down from the baseline, so the top is negative: at scale 1 the room reaches
      // from 0.855 above the baseline to 0.195 below it. The advance of 1.2 leaves 0.075 free on
      // either side of the icon.
      const PangoRectangle room{0, -ToUnits((kIconMiddle + kIconSize / 2) * format.scale),
                                ToUnits(kIconAdvance * format.scale),
                                ToUnits(kIconSize * format.scale)};
      add(pango_attr_shape_new(&room, &room));
    }
  }
  pango_layout_set_attributes(_layout.get(), attributes.get());
}

void Paragraph::Wrap(float width, bool splitWords) {
  // A tiny font makes the width in font sizes huge, and converting it unclamped could overflow the
  // int.
  pango_layout_set_width(_layout.get(), ToUnits(std::min(width, kWidestLine)));
  pango_layout_set_wrap(_layout.get(), splitWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
}

Box Paragraph::Bounds() const {
  PangoRectangle logical;
  pango_layout_get_extents(_layout.get(), nullptr, &logical);
  return ToBox(logical);
}

Box Paragraph::InkBounds() const {
  PangoRectangle ink;
  pango_layout_get_extents(_layout.get(), &ink, nullptr);
  Box bounds = ToBox(ink);
  // Pango is given no underline attribute, as Append draws the rule itself, so its ink leaves the
  // rule out. Without this, underlined letters that have no descenders would get bounds that cut
  // the rule off.
  ForEachPiece([&](const Piece& piece) {
    if (!piece.run.format.underline) return;
    const Vec2 start = piece.origin + Vec2(0, kUnderlineHeight * piece.run.format.scale);
    bounds = bounds.Including(start).Including(start + Vec2(piece.width, 0));
  });
  return bounds;
}

int Paragraph::LineCount() const { return pango_layout_get_line_count(_layout.get()); }

// A centred text that reads from the right stays in the middle of its box until it wraps.
float Paragraph::Anchor() const {
  // Depends on the line count, so it is to be asked after Wrap.
  if (_isCentred && (!_isRightToLeft || LineCount() < 2)) return 0.5f;
  return _anchor;
}

std::vector<TextLayout::Character> Paragraph::Characters(size_t run) const {
  std::vector<TextLayout::Character> characters;
  const char* const text = _runs[run].text.c_str();
  for (const char* letter = text; *letter; letter = g_utf8_next_char(letter)) {
    // The layout wants the byte index in the joined text, not the one in the run.
    const int index = _runStarts[run] + static_cast<int>(letter - text);
    PangoRectangle position;
    pango_layout_index_to_pos(_layout.get(), index, &position);
    int line = 0;
    pango_layout_index_to_line_x(_layout.get(), index, false, &line, nullptr);
    const char* const end = g_utf8_next_char(letter);
    // Line breaks and icon placeholders are listed too; a negative width marks a character that
    // reads from the right.
    characters.push_back({std::string(letter, end), ToBox(position), line, position.width < 0});
  }
  return characters;
}

void Paragraph::ForEachPiece(const std::function<void(const Piece&)>& visit) const {
  const CHandle<PangoLayoutIter, pango_layout_iter_free> cursor(
      pango_layout_get_iter(_layout.get()));
  do {
    const PangoGlyphItem* glyphs = pango_layout_iter_get_run_readonly(cursor.get());
    // Pango gives a null run at the end of a line. In a do-while, continue still goes through the
    // condition, so the cursor moves on.
    if (!glyphs) continue;
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(cursor.get(), nullptr, &logical);
    // Finds the first run that starts after the piece, and the one before it holds the piece: with
    // starts 0, 1 and 3, offset 1 belongs to run 1. This relies on no piece spanning two runs.
    const auto next = std::ranges::upper_bound(_runStarts, glyphs->item->offset);
    // The piece refers to glyphs inside the layout, so a visitor must copy what it wants to keep.
    visit({_runs[next - _runStarts.begin() - 1], *glyphs,
           ToPoint(logical.x, pango_layout_iter_get_run_baseline(cursor.get())),
           logical.width / kUnitsPerEm});
  } while (pango_layout_iter_next_run(cursor.get()));
}

Box Paragraph::IconBox(const Piece& piece) {
  const float scale = piece.run.format.scale;
  // Must agree with the room that ApplyFormats reserves, whose middle this is.
  return Box::Around(piece.origin + Vec2(piece.width / 2, kIconMiddle * scale),
                     Vec2(kIconSize, kIconSize) * scale);
}

Paragraph::Outline Paragraph::Trace(const Piece& piece) {
  // The outlines are taken at the size they were shaped at, and only scaled as they are drawn:
  // cairo keeps the outlines of a font for each scale that it is drawn at, and pictures of text
  // come in many. They are taken on a surface without bounds, as cairo leaves out the glyphs that
  // fall outside its target, and at this size a line reaches far beyond a small picture.
  const CHandle<cairo_surface_t, cairo_surface_destroy> boundless(
      cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
  const CHandle<cairo_t, cairo_destroy> unscaled(cairo_create(boundless.get()));
  if (piece.run.icon.empty()) {
    pango_cairo_glyph_string_path(unscaled.get(), piece.glyphs.item->analysis.font,
                                  piece.glyphs.glyphs);
  }
  // The path and the format are copies, so the outline can outlive the paragraph and its layout.
  return {CHandle<cairo_path_t, cairo_path_destroy>(cairo_copy_path(unscaled.get())), piece.origin,
          piece.width, piece.run.format};
}

void Paragraph::Append(const Outline& outline, cairo_t* cairo) {
  cairo_new_path(cairo);
  // The path is not part of what cairo saves: its points stay where they were put, while the
  // caller gets its matrix back and strokes with widths in font sizes.
  cairo_save(cairo);
  cairo_translate(cairo, outline.origin.x, outline.origin.y);
  const TextFormat& format = outline.format;
  const auto rule = [&](float height) {
    // Drawn before the scaling below, so in font sizes. As part of the letters' path, rules are
    // filled and outlined along with them.
    cairo_rectangle(cairo, 0, height * format.scale, outline.width, kRuleThickness * format.scale);
  };
  if (format.underline) rule(kUnderlineHeight);
  if (format.struck) rule(kStrikeHeight);
  // Takes the traced pixels, with y down, to font sizes with y up: (32, -64) becomes (0.5, 1). The
  // run's own scale is already in the shaped glyphs.
  cairo_scale(cairo, 1.0 / kPixelsPerEm, -1.0 / kPixelsPerEm);
  cairo_append_path(cairo, outline.glyphs.get());
  cairo_restore(cairo);
}

}  // namespace engine
