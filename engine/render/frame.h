#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/picture_source.h"

namespace engine {

// A picture at one size. Without a source it stands for plain colour.
struct Raster {
  std::shared_ptr<const PictureSource> source;
  RasterRequest request;

  auto operator<=>(const Raster&) const = default;
};

// One whole view as textured triangles, ready for the GPU. Equal frames look the same.
struct Frame {
  struct Vertex {
    Vec2 position;                 // In pixels from the top left corner.
    std::array<uint8_t, 4> color;  // Premultiplied RGBA.
    Vec2 uv;

    bool operator==(const Vertex&) const = default;
  };

  // Masked batches are followed at once by the batches of their masks.
  enum class Role { Plain, Masked, KeepInside, KeepOutside };

  struct Batch {
    Raster raster;
    Role role;
    int firstVertex, vertexCount;

    bool operator==(const Batch&) const = default;
  };

  Vec2 size;  // In pixels.
  Color background;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;

  bool operator==(const Frame&) const = default;
};

}  // namespace engine
