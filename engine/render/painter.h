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
  explicit Painter(SDL_Renderer& gpu);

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

  struct Size {
    int width = 0, height = 0;
  };
  // Batches drawn straight onto the target, and after them, unless its area is empty, batches
  // drawn through masks: drawn aside, the area of the frame that they cover lies at `spot` in the
  // layers.
  struct Part {
    Batches plain, content, masks;
    bool keepInside = false;
    SDL_Rect area{};
    SDL_Point spot{};
  };

  void Draw(const Frame& frame, Batches batches);
  // Splits the frame's batches into `_parts`.
  void Split(const Frame& frame);
  // Gives spots in the layers to the masked batches of the parts from `first` on that fit into
  // layers as large as the frame together, and returns the end of them.
  size_t Pack(size_t first, Vec2 frameSize);
  // Leaves the masked batches of the parts packed last at their spots in `_layer`.
  void DrawAside(const Frame& frame, std::span<const Part> parts);
  // Makes the layers at least so large, for a frame of that size.
  void FitLayers(Size size, Vec2 frameSize);
  // Lets the layers go while they are larger than the masks of the last frames need, or unused.
  void ReviewLayers();
  void ReleaseLayers();
  void Fill(const SDL_Rect* area, Color color);
  // Has the driver run what is queued, as changing the target does first; with `wait`, a software
  // GPU also draws it before going on.
  void RunQueued(bool wait = false);

  SDL_Renderer& _gpu;
  void (*_waitForGpu)();
  TextureCache _textures;
  // Masks are drawn through these, no larger than what the masked batches cover.
  SdlTexture _layer, _maskLayer;
  Size _layerSize, _neededSize, _packedSize;
  std::vector<Part> _parts;
  int _paintsSinceReview = 0;
  std::vector<Vec2> _movedPositions, _movedUvs;
  int _queuedVertices = 0;  // Since the driver last ran what is queued.
  double _driverMilliseconds = 0, _textureMilliseconds = 0;
  bool _hasWarned = false;
};

}  // namespace engine
