#pragma once

#include <span>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/quad.h"

namespace engine {

// The size at which to rasterise a quad's picture, given the pixels that a unit of its box covers.
// Sizes come in steps, so that a picture which grows or shrinks is rasterised only now and then.
Raster ChooseRaster(const Quad& quad, Vec2 pixelsPerUnit);

// Where a point of a texture rasterised for `from` lies in one of the same picture rasterised for
// `to`, which may have another size and margin.
Vec2 MoveUv(Vec2 uv, const RasterRequest& from, const RasterRequest& to);

// Cuts triangles, three points at a time, back to where their uvs lie within the texture, for SDL
// draws nothing of a batch with a uv outside it. A stand-in whose margin is a smaller share of it
// than the wanted size's has moved uvs beyond its edge, but only in that empty margin.
void KeepInTexture(std::span<Vec2> positions, std::span<Vec2> uvs);

// Along one axis, a stretch of a quad's box and the share of the texture that it shows.
struct Strip {
  float from, to;
  float uvFrom, uvTo;
};

// One strip for a simple quad, three for a sliced one, one for each tile, in place of what `strips`
// held. `axis` is &Vec2::x or y.
void StripsOf(const Quad& quad, const RasterRequest& raster, float Vec2::* axis,
              std::vector<Strip>& strips);

}  // namespace engine
