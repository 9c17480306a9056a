#include "engine/render/quad_layout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kStepsPerDoubling = 2;
// A raster that is a little too large stays sharp wherever it falls between the screen's pixels.
constexpr float kOversampling = 1.25f;
constexpr float kLargestOversampled = 600;
// Beyond that, or over as many pixels as a square of this side (a quarter of a megabyte, what a
// frame that draws sends), in finer steps and not oversampled: a picture the size of the stage or
// of the window costs megabytes, made again as a texture whenever it comes back, and such
// pictures seldom change size. A line of text, long and low, costs little and stays sharp.
constexpr float kLeastLargeSide = 256;
constexpr float kLargeStepsPerDoubling = 4;
constexpr int kSmallestRaster = 4;
constexpr int kLargestRaster = 3072;
constexpr int kMostTiles = 256;

// Outlines follow the standard width most of the way: beyond these limits small pictures clog up
// and large ones show gaps between their colours.
constexpr float kLineWeightPull = 0.85f;
constexpr float kLightestLine = 0.4f;
constexpr float kHeaviestLine = 1.4f;
constexpr float kLineWeightSteps = 20;

int RasterPixels(float onScreen, bool isLargeArea) {
  const bool isLarge = isLargeArea || onScreen >= kLargestOversampled;
  const float wanted = isLarge ? onScreen : onScreen * kOversampling;
  const float steps = isLarge ? kLargeStepsPerDoubling : kStepsPerDoubling;
  const float stepped = std::exp2(std::ceil(std::log2(wanted) * steps) / steps);
  return static_cast<int>(Clamp(std::ceil(stepped), kSmallestRaster, kLargestRaster));
}

float LineWeight(Vec2 natural, Vec2 drawn) {
  const float shrinkage = std::sqrt(natural.x * natural.y / (drawn.x * drawn.y));
  const float weight = Clamp(std::pow(shrinkage, kLineWeightPull), kLightestLine, kHeaviestLine);
  return std::round(weight * kLineWeightSteps) / kLineWeightSteps;
}

bool IsSliced(const Quad& quad) {
  const Insets slice = quad.picture.Slice();
  return quad.mode == DrawMode::Sliced && slice.left + slice.right + slice.top + slice.bottom > 0;
}

}  // namespace

Box FractionOf(const Box& box, float fraction, Side from) {
  const Vec2 cut = box.Size() * (1 - Clamp01(fraction));
  Box part = box;
  if (from == Side::Left) part.max.x -= cut.x;
  if (from == Side::Right) part.min.x += cut.x;
  if (from == Side::Bottom) part.max.y -= cut.y;
  if (from == Side::Top) part.min.y += cut.y;
  return part;
}

Raster ChooseRaster(const Quad& quad, Vec2 pixelsPerUnit) {
  if (!quad.picture) return {};
  const PictureSource& source = *quad.picture.Source();
  const Vec2 natural = source.bounds.Size() * quad.unit;
  const bool isTiled = quad.mode == DrawMode::Tiled;
  const Vec2 drawn = isTiled || IsSliced(quad) ? natural : quad.rect.Size();

  const Vec2 onScreen{drawn.x * pixelsPerUnit.x, drawn.y * pixelsPerUnit.y};
  const bool isLargeArea = onScreen.x * onScreen.y >= kLeastLargeSide * kLeastLargeSide;
  RasterRequest request{.width = RasterPixels(onScreen.x, isLargeArea),
                        .height = RasterPixels(onScreen.y, isLargeArea),
                        .margin = isTiled ? 0 : 1};
  if (source.outlineWidth > 0) request.lineWeight = LineWeight(natural, drawn);
  if (request.lineWeight > 1) {
    const float density =
        std::max(request.width / source.bounds.Width(), request.height / source.bounds.Height());
    const float growth = (request.lineWeight - 1) * source.outlineWidth / 2 * density;
    request.margin += static_cast<int>(std::ceil(std::min(growth, kLargestRaster / 16.f)));
  }
  return {quad.picture.Source(), request};
}

Vec2 MoveUv(Vec2 uv, const RasterRequest& from, const RasterRequest& to) {
  const auto along = [](float share, int fromPixels, int fromMargin, int toPixels, int toMargin) {
    const float ofBounds = (share * (fromPixels + 2 * fromMargin) - fromMargin) / fromPixels;
    return (ofBounds * toPixels + toMargin) / (toPixels + 2 * toMargin);
  };
  return {along(uv.x, from.width, from.margin, to.width, to.margin),
          along(uv.y, from.height, from.margin, to.height, to.margin)};
}

void KeepInTexture(std::span<Vec2> positions, std::span<Vec2> uvs) {
  const auto isInside = [](Vec2 uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; };
  for (size_t first = 0; first + 2 < uvs.size(); first += 3) {
    const std::span uv = uvs.subspan(first, 3), at = positions.subspan(first, 3);
    if (std::ranges::all_of(uv, isInside)) continue;
    // The triangle's points as a function of its uvs, which a patch shares with its neighbours:
    // a corner moved along it moves alike in every triangle that has it.
    const Vec2 origin = at[0], alongU = at[1] - at[0], alongV = at[2] - at[0];
    const Vec2 start = uv[0], u = uv[1] - uv[0], v = uv[2] - uv[0];
    const float area = Cross(u, v);
    for (size_t corner = 0; corner < 3; ++corner) {
      const Vec2 kept{Clamp01(uv[corner].x), Clamp01(uv[corner].y)};
      if (kept == uv[corner]) continue;
      if (std::abs(area) > 1e-12f) {
        const Vec2 offset = kept - start;
        at[corner] =
            origin + alongU * (Cross(offset, v) / area) + alongV * (Cross(u, offset) / area);
      }
      uv[corner] = kept;
    }
  }
}

void StripsOf(const Quad& quad, const RasterRequest& raster, float Vec2::* axis,
              std::vector<Strip>& strips) {
  strips.clear();
  const float from = quad.rect.min.*axis, to = quad.rect.max.*axis;
  if (!quad.picture) return strips.push_back({from, to, 0, 1});
  const float natural = quad.picture.Size().*axis * quad.unit;

  if (quad.mode == DrawMode::Tiled) {
    const float tile = std::max(natural, (to - from) / kMostTiles);
    for (int i = 0; i < kMostTiles && from + i * tile < to; ++i) {
      const float start = from + i * tile, end = std::min(from + (i + 1) * tile, to);
      strips.push_back({start, end, 0, (end - start) / tile});
    }
    return;
  }

  const bool isX = axis == &Vec2::x;
  const float margin = static_cast<float>(raster.margin) / (isX ? raster.width : raster.height);
  const Insets slice = IsSliced(quad) ? quad.picture.Slice() : Insets();
  const float low = (isX ? slice.left : slice.bottom) * quad.unit;
  const float high = (isX ? slice.right : slice.top) * quad.unit;
  if (low + high <= 0) {
    return strips.push_back({from - margin * (to - from), to + margin * (to - from), 0, 1});
  }

  // Borders that do not fit shrink together.
  const float fit = std::min(1.f, (to - from) / (low + high));
  const float uvLow = (margin + low / natural) / (1 + 2 * margin);
  const float uvHigh = 1 - (margin + high / natural) / (1 + 2 * margin);
  strips.insert(strips.end(), {{from - margin * natural * fit, from + low * fit, 0, uvLow},
                               {from + low * fit, to - high * fit, uvLow, uvHigh},
                               {to - high * fit, to + margin * natural * fit, uvHigh, 1}});
}

}  // namespace engine
