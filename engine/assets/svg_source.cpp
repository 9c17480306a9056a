/*
 * Draws a picture held as an XML tree by writing the tree back to SVG text and handing it to
 * librsvg, which paints through cairo into a bitmap. Measuring and rastering share that path:
 * Elements gives the text, Parse wraps it in a root element, and Render paints the part that a box
 * selects. Crop has to come before Rasterize, since it stores the box that Rasterize draws.
 */
#include "engine/assets/svg_source.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "engine/assets/cairo_canvas.h"
#include "engine/async/parallel.h"
#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

using SvgHandle = CHandle<RsvgHandle, g_object_unref>;

// Wider black strokes are shapes in their own right.
constexpr float kWidestOutline = 2;
// The side of the square bitmap that MeasureInk scans. Its answer moves in steps of 1/144 of the
// area: half a unit for an area 72 units wide.
constexpr int kMeasuringPixels = 144;
// A picture of more pixels than this is drawn on several threads.
constexpr int kPixelsABand = 256 * 256;

// Turns librsvg's way of failing into ours.
class Failure {
 public:
  Failure(const std::string& file, int line) : _file(file), _line(line) {}
  ~Failure() { g_clear_error(&_error); }
  GError** Slot() { return &_error; }
  void ThrowIfAny() const {
    if (_error) throw ContentError(_file, _line, _error->message);
  }

 private:
  std::string _file;
  int _line;
  // Freed by the destructor. GLib wants the slot to be null before a call, so one Failure can
  // serve several calls only if ThrowIfAny follows each of them.
  GError* _error = nullptr;
};

// Having no base address, the document can refer to no other file.
SvgHandle Parse(std::string_view rootAttributes, std::string_view elements, Failure& failure) {
  const std::string document = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" {}>{}</svg>)",
      rootAttributes, elements);
  SvgHandle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                             document.size(), failure.Slot()));
  failure.ThrowIfAny();
  return handle;
}

// An empty stroke means that the node has no such attribute itself and may take one from a group
// above it.
bool IsBlackOrInherited(std::string_view stroke) {
  return stroke.empty() || Color::Parse(stroke) == Color::Black();
}

// librsvg boxes a turned shape by its turned box and a clipped one as if it were whole, and may
// stretch the box of a moved group to that group's origin.
bool IsMeasuredLoosely(std::string_view elements) {
  // A plain search of the text, so a sign inside some other value counts too; that merely costs a
  // painting. "skew" has no parenthesis because it stands for both skewX and skewY.
  constexpr std::string_view kSigns[] = {"rotate(",    "matrix(",    "skew",
                                         "translate(", "clip-path=", "mask="};
  return std::ranges::any_of(kSigns,
                             [&](std::string_view sign) { return Contains(elements, sign); });
}

// Gives a shape a stroke in its own fill colour, which grows it by half of `strokeWidth` all
// round. Groups are passed over because their children would inherit the stroke.
void SpreadFill(XmlNode& node, float strokeWidth) {
  const std::string fill(node.Attribute("fill"));
  const std::string_view stroke = node.Attribute("stroke");
  if (node.tag == "g" || !fill.starts_with('#') || IsBlackOrInherited(fill)) return;
  if (!stroke.empty() && stroke != "none") return;
  node.attributes["stroke"] = fill;
  node.attributes["stroke-width"] = fmt::format("{}", strokeWidth);
  // Mitred joins, the SVG default, would stick out beyond sharp corners.
  node.attributes["stroke-linejoin"] = "round";
}

}  // namespace

SvgSource::SvgSource(XmlNode content, std::string file, Scale scale)
    : _content(std::move(content)), _file(std::move(file)), _scale(scale) {
  // From SVG units to world units: an outline of 4 at 100 units per world unit becomes 0.04.
  outlineWidth = scale.outlineWidth / scale.unitsPerWorldUnit;
}

Box SvgSource::Measure() const {
  Failure failure(_file, _content.line);
  const std::string elements = Elements(1);
  // Without a viewBox, and with a viewport of the same size as the root, the box comes back in the
  // units of the elements.
  const SvgHandle svg = Parse(R"(width="1" height="1")", elements, failure);
  const RsvgRectangle viewport{0, 0, 1, 1};
  RsvgRectangle ink{};
  rsvg_handle_get_geometry_for_layer(svg.get(), nullptr, &viewport, &ink, nullptr, failure.Slot());
  failure.ThrowIfAny();
  const Box shapes{Vec2(ink.x, ink.y), Vec2(ink.x + ink.width, ink.y + ink.height)};
  // An empty box is returned as it is, since there would be no area to paint.
  return !shapes.IsEmpty() && IsMeasuredLoosely(elements) ? MeasureInk(shapes) : shapes;
}

Box SvgSource::MeasureInk(const Box& area) const {
  const Bitmap bitmap = Render(area, {kMeasuringPixels, kMeasuringPixels});
  // These start inside out. If no pixel is painted they stay so, and the box comes back with its
  // corners swapped.
  int left = kMeasuringPixels, top = kMeasuringPixels, right = 0, bottom = 0;
  const uint32_t* row = bitmap.Pixels();
  for (int y = 0; y < kMeasuringPixels; ++y, row += kMeasuringPixels) {
    // A premultiplied pixel is zero only when fully transparent, so even the faintest edge counts
    // as ink. `end` is one past the last painted pixel.
    int first = 0, end = kMeasuringPixels;
    while (first < end && row[first] == 0) ++first;
    // The loop below has no bound of its own and needs a painted pixel to stop at.
    if (first == end) continue;
    while (row[end - 1] == 0) --end;
    left = std::min(left, first);
    right = std::max(right, end);
    top = std::min(top, y);
    bottom = y + 1;
  }
  // The area is stretched to the square, so a pixel's width and height may differ. In an area 288
  // units wide a pixel is 2 units wide, and ink in columns 10 to 19 spans 20 to 40 units from the
  // left edge.
  const Vec2 pixel = area.Size() / kMeasuringPixels;
  return {area.min + Vec2(left, top) * pixel, area.min + Vec2(right, bottom) * pixel};
}

void SvgSource::Crop(const Box& box, Vec2 pivot) {
  // Checked before anything is stored, so a failed crop leaves the earlier box and bounds in
  // place.
  if (box.IsEmpty()) {
    throw ContentError(_file, _content.line, fmt::format("'{}' draws nothing", name));
  }
  _box = box;
  // World y points up, so the box's largest y gives the lower bound. A box from (0, 0) to (200,
  // 100) with its pivot at (100, 50) and 100 units per world unit gives (-1, -0.5) to (1, 0.5).
  bounds = {Vec2(box.min.x - pivot.x, pivot.y - box.max.y) / _scale.unitsPerWorldUnit,
            Vec2(box.max.x - pivot.x, pivot.y - box.min.y) / _scale.unitsPerWorldUnit};
}

Bitmap SvgSource::Rasterize(const RasterRequest& request) const { return Render(_box, request); }

Bitmap SvgSource::Render(const Box& box, const RasterRequest& request) const {
  Bitmap bitmap = request.BlankBitmap();
  const Box area = request.Area(box);
  // With "none" the area fills the bitmap even when their proportions differ; the default would
  // keep the proportions and leave margins.
  const std::string root = fmt::format(R"(viewBox="{} {} {} {}" preserveAspectRatio="none")",
                                       area.min.x, area.min.y, area.Width(), area.Height());
  const std::string elements = Elements(request.lineWeight);
  // A large picture is drawn in bands of rows, side by side. A band that is moved by whole pixels
  // gets the very pixels that it would have had in the whole.
  const int pixels = bitmap.Width() * bitmap.Height();
  // A bitmap of 1024 by 1024 has 16 times kPixelsABand, so the thread count is the limit: 4
  // threads give 4 bands of 256 rows.
  const int bands = std::clamp(pixels / kPixelsABand, 1, ParallelThreads());
  const int rowsABand = (bitmap.Height() + bands - 1) / bands;
  // One slot for each band, so the threads need no lock. The job must not throw, so errors wait
  // here until all bands have ended.
  std::vector<std::exception_ptr> errors(static_cast<size_t>(bands));
  RunInParallel(bands, [&](int band) {
    const int top = band * rowsABand, rows = std::min(rowsABand, bitmap.Height() - top);
    // Rounding up can leave the last band without rows: 5 rows in 4 bands go as 2, 2, 1 and -1.
    if (rows <= 0) return;
    try {
      // Each band parses the text again because an RsvgHandle must not be used by several threads
      // at once.
      Failure failure(_file, _content.line);
      const SvgHandle svg = Parse(root, elements, failure);
      // Cairo paints straight into the bitmap's own memory, from row `top` on.
      const CairoSurface surface(cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(bitmap.Pixels() + std::ptrdiff_t{top} * bitmap.Width()),
          CAIRO_FORMAT_ARGB32, bitmap.Width(), rows, bitmap.Pitch()));
      const CairoContext context(cairo_create(surface.get()));
      // The viewport has the size of the whole bitmap and is moved up by `top`: in a band that
      // starts at row 256, row 256 of the picture lands on row 0 of the surface.
      const RsvgRectangle viewport{0, -1.0 * top, 1.0 * bitmap.Width(), 1.0 * bitmap.Height()};
      rsvg_handle_render_document(svg.get(), context.get(), &viewport, failure.Slot());
      failure.ThrowIfAny();
    } catch (...) {
      errors[static_cast<size_t>(band)] = std::current_exception();
    }
  });
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
  return bitmap;
}

std::string SvgSource::Elements(float lineWeight) const {
  if (lineWeight == 1) return _content.ToString();
  // A copy, so that the same content can be drawn again at another weight.
  XmlNode weighted = _content;
  weighted.ForEach([&](XmlNode& node) {
    const std::optional<double> width = ParseDouble(node.Attribute("stroke-width"));
    if (width && *width <= kWidestOutline * _scale.outlineWidth &&
        IsBlackOrInherited(node.Attribute("stroke"))) {
      node.attributes["stroke-width"] = fmt::format("{}", *width * lineWeight);
    }
    // With an outline of 4 and a weight of 0.75 the added stroke is 1 wide, so the fill grows by
    // 0.5, just what the line lost on that side. Below a weight of 0.5 the growth is held to half
    // of the thin line, for fills that end under its middle.
    if (_scale.hasInsetFills && lineWeight < 1) {
      // Into the gap that a thinner line leaves, but not out on its far side.
      SpreadFill(node, _scale.outlineWidth * std::min(1 - lineWeight, lineWeight));
    }
  });
  return weighted.ToString();
}

}  // namespace engine
