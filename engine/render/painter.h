#pragma once

#include <span>

#include "engine/render/frame.h"
#include "engine/render/texture_cache.h"

namespace engine {

// The calling thread's CPU time, in milliseconds.
double ThreadMilliseconds();

// Draws frames with an SDL renderer.
class Painter {
 public:
  explicit Painter(SDL_Renderer& gpu) : _gpu(gpu), _textures(gpu) {}

  // Onto `target`, or the window when it is null, with the frame's top left corner at `corner`.
  // Unless `exact`, a picture at a new size may be drawn from another for a frame or two.
  void Paint(const Frame& frame, SDL_Texture* target, Vec2 corner, bool exact);
  // Whether the last frame painted drew a picture from another size than the one that it wants.
  bool HasStandIns() const { return _textures.HasStandIns(); }
  // The CPU time that the last Paint spent in the driver, which runs what is queued whenever the
  // renderer changes its target, as it does for masks.
  double DriverMilliseconds() const { return _driverMilliseconds; }
  // The CPU time that the last Paint or Upload spent taking in, rasterising and sending pictures
  // before drawing.
  double TextureMilliseconds() const { return _textureMilliseconds; }
  Task<> RasterizeAhead(const Frame& frame, const Frame* shown) {
    return _textures.RasterizeAhead(frame.batches, shown != nullptr,
                                    shown ? std::span(shown->batches) : std::span<Frame::Batch>());
  }
  // For a frame that paints nothing.
  void Upload(size_t bytes);
  size_t TextureBytes() const { return _textures.Bytes(); }

 private:
  using Batches = std::span<const Frame::Batch>;

  void Draw(const Frame& frame, Batches batches);
  // Leaves the masked batches in `_layer`, and returns the pixels that they cover.
  SDL_Rect DrawMasked(const Frame& frame, Batches content, Batches masks);
  void DrawAside(SdlTexture& layer, const Frame& frame, Batches batches, const SDL_Rect& area);
  void Fill(const SDL_Rect* area, Color color);
  // Has the driver run what is queued, as changing the target does first.
  void RunQueued();

  SDL_Renderer& _gpu;
  TextureCache _textures;
  SdlTexture _layer, _maskLayer;
  Vec2 _layerSize;
  std::vector<Vec2> _movedPositions, _movedUvs;
  double _driverMilliseconds = 0, _textureMilliseconds = 0;
  bool _hasWarned = false;
};

}  // namespace engine
