#include "engine/render/painter.h"

#include <ctime>
#include <numbers>

#include "engine/base/log.h"
#include "engine/render/quad_layout.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {

using Role = Frame::Role;

// The layers of masks are made again only as large as the masks of so many frames drawn needed.
constexpr int kPaintsForLayers = 120;
// Sides of layers come in steps of √2 from this, so that a masked group that moves or grows is
// mostly drawn through the layers that it had, but never longer than the frame's.
constexpr float kSmallestLayerSide = 64;
// The most vertices queued for the driver at once, whole triangles: some 240 KiB of SDL's.
constexpr int kMostQueuedVertices = 3 * 4096;

SDL_Rect ToSdl(const Box& box) {
  const int left = std::floor(box.min.x), top = std::floor(box.min.y);
  return {left, top, static_cast<int>(std::ceil(box.max.x)) - left,
          static_cast<int>(std::ceil(box.max.y)) - top};
}

// Takes off the leading batches that have this role.
std::span<const Frame::Batch> Take(std::span<const Frame::Batch>& batches, Role role) {
  const auto end =
      std::ranges::find_if(batches, [&](const auto& batch) { return batch.role != role; });
  const std::span taken(batches.begin(), end);
  batches = {end, batches.end()};
  return taken;
}

Box BoundsOf(const Frame& frame, std::span<const Frame::Batch> batches) {
  const int first = batches.front().firstVertex;
  const int end = batches.back().firstVertex + batches.back().vertexCount;
  if (first >= end) return {};
  Box bounds{frame.vertices[first].position, frame.vertices[first].position};
  for (int i = first; i < end; ++i) bounds = bounds.Including(frame.vertices[i].position);
  return bounds.Intersection({{}, frame.size});
}

int LayerSide(int pixels, float frameSide) {
  float side = kSmallestLayerSide;
  while (side < static_cast<float>(pixels)) side *= std::numbers::sqrt2_v<float>;
  return std::max(pixels, static_cast<int>(std::ceil(std::min(side, frameSide))));
}

}  // namespace

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Painter::Painter(SDL_Renderer& gpu)
    : _gpu(gpu), _waitForGpu(WaitOfSoftwareGpu(gpu)), _textures(gpu) {}

void Painter::Paint(const Frame& frame, SDL_Texture* target, Vec2 corner, bool exact) {
  const SDL_Rect view = ToSdl({corner, corner + frame.size});
  _driverMilliseconds = 0;
  ReviewLayers();
  const auto aim = [&] {
    RunQueued(_packedSize.width != 0);
    SDL_SetRenderTarget(&_gpu, target);
    SDL_RenderSetViewport(&_gpu, &view);
  };
  const double start = ThreadMilliseconds();
  _textures.Prepare(frame.batches, exact);
  _textureMilliseconds = ThreadMilliseconds() - start;
  Split(frame);
  // The masked runs are drawn aside first, as many together as fit into the layers: each change of
  // target has the driver take up what is queued as a piece of work of its own, and a software GPU
  // keeps memory for as many as it has had under way at once.
  for (size_t first = 0; first < _parts.size();) {
    const size_t end = Pack(first, frame.size);
    DrawAside(frame, std::span(_parts).subspan(first, end - first));
    aim();
    if (first == 0) {
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(&_gpu, &width, &height);
      if (width != view.w || height != view.h) {
        Fill(nullptr, Color::Black());
        const SDL_Rect whole = ToSdl({{}, frame.size});
        Fill(&whole, frame.background);
      } else {
        Fill(nullptr, frame.background);
      }
    }
    for (; first < end; ++first) {
      const Part& part = _parts[first];
      Draw(frame, part.plain);
      if (part.area.w == 0) continue;
      const SDL_Rect spot{part.spot.x, part.spot.y, part.area.w, part.area.h};
      SDL_RenderCopy(&_gpu, _layer.get(), &spot, &part.area);
    }
  }
  _textures.EndFrame();
}

void Painter::Upload(size_t bytes) {
  const double start = ThreadMilliseconds();
  _textures.Upload(bytes);
  _textureMilliseconds = ThreadMilliseconds() - start;
}

void Painter::Split(const Frame& frame) {
  _parts.clear();
  Batches rest = frame.batches;
  do {
    Part& part = _parts.emplace_back();
    part.plain = Take(rest, Role::Plain);
    const Batches content = Take(rest, Role::Masked);
    // Masked batches with no masks after them are not drawn, nor masks with nothing to mask.
    if (rest.empty()) break;
    part.masks = Take(rest, rest.front().role);
    if (content.empty()) continue;
    part.content = content;
    part.keepInside = part.masks.front().role == Role::KeepInside;
    Box bounds = BoundsOf(frame, content);
    // Nothing beyond an inside mask is drawn.
    if (part.keepInside) bounds = bounds.Intersection(BoundsOf(frame, part.masks));
    if (!bounds.IsEmpty()) part.area = ToSdl(bounds);
  } while (!rest.empty());
}

size_t Painter::Pack(size_t first, Vec2 frameSize) {
  const int most = static_cast<int>(std::ceil(frameSize.x));
  const int tallest = static_cast<int>(std::ceil(frameSize.y));
  int x = 0, y = 0, shelf = 0, width = 0;
  bool packed = false;
  size_t end = first;
  for (; end < _parts.size(); ++end) {
    Part& part = _parts[end];
    if (part.area.w == 0) continue;
    // In rows, each as high as the highest in it.
    if (x + part.area.w > most) {
      y += shelf;
      x = shelf = 0;
    }
    if (packed && y + part.area.h > tallest) break;
    part.spot = {x, y};
    x += part.area.w;
    shelf = std::max(shelf, part.area.h);
    width = std::max(width, x);
    packed = true;
  }
  _packedSize = {width, y + shelf};
  return end;
}

void Painter::DrawAside(const Frame& frame, std::span<const Part> parts) {
  if (_packedSize.width == 0) return;
  FitLayers(_packedSize, frame.size);
  // Each layer is drawn before the next target is taken up, so that a software GPU has one piece
  // of work under way at a time (see WaitOfSoftwareGpu).
  const auto aimAt = [&](SdlTexture& layer) {
    RunQueued(true);
    SDL_SetRenderTarget(&_gpu, layer.get());
  };
  // The frame as a whole, moved so that the part's area falls on its spot in the layer.
  const auto place = [&](const Part& part) {
    const SDL_Rect view{part.spot.x - part.area.x, part.spot.y - part.area.y,
                        static_cast<int>(std::ceil(frame.size.x)),
                        static_cast<int>(std::ceil(frame.size.y))};
    SDL_RenderSetViewport(&_gpu, &view);
    // What lies beyond the area would fall on the spots of others.
    SDL_RenderSetClipRect(&_gpu, &part.area);
    Fill(&part.area, Color::Clear());
  };
  aimAt(_maskLayer);
  for (const Part& part : parts) {
    if (part.area.w == 0) continue;
    place(part);
    Draw(frame, part.masks);
  }
  aimAt(_layer);
  for (const Part& part : parts) {
    if (part.area.w == 0) continue;
    place(part);
    Draw(frame, part.content);
    SDL_SetTextureBlendMode(
        _maskLayer.get(),
        Blend(SDL_BLENDFACTOR_ZERO,
              part.keepInside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA));
    const SDL_Rect spot{part.spot.x, part.spot.y, part.area.w, part.area.h};
    SDL_RenderCopy(&_gpu, _maskLayer.get(), &spot, &part.area);
  }
  SDL_RenderSetClipRect(&_gpu, nullptr);
}

void Painter::Draw(const Frame& frame, Batches batches) {
  SDL_SetRenderDrawBlendMode(&_gpu, BlendOver());
  constexpr int kStride = sizeof(Frame::Vertex);
  for (const Frame::Batch& batch : batches) {
    if (batch.vertexCount == 0) continue;
    const Frame::Vertex& first = frame.vertices[batch.firstVertex];
    SDL_Texture* texture = nullptr;
    const float *positions = &first.position.x, *uv = &first.uv.x;
    int stride = kStride;
    if (batch.raster.source) {
      const TextureCache::Texture got = _textures.Get(batch.raster);
      texture = &got.texture;
      if (got.request != batch.raster.request) {
        const std::span vertices(&first, static_cast<size_t>(batch.vertexCount));
        _movedPositions.clear();
        _movedUvs.clear();
        for (const Frame::Vertex& vertex : vertices) {
          _movedPositions.push_back(vertex.position);
          _movedUvs.push_back(MoveUv(vertex.uv, batch.raster.request, got.request));
        }
        KeepInTexture(_movedPositions, _movedUvs);
        positions = &_movedPositions.front().x;
        uv = &_movedUvs.front().x;
        stride = sizeof(Vec2);
      }
    }
    // SDL queues the vertices for the driver in one buffer, which only grows: a frame of many,
    // such as a lit stage's, would leave megabytes in it for the rest of the game. So they go in
    // runs of triangles, and the driver takes up what is queued before the buffer would outgrow a
    // run.
    const auto at = [](const auto* start, int stride, int vertex) {
      return reinterpret_cast<decltype(start)>(reinterpret_cast<const std::byte*>(start) +
                                               ptrdiff_t{stride} * vertex);
    };
    const auto* colors = reinterpret_cast<const SDL_Color*>(first.color.data());
    for (int from = 0; from < batch.vertexCount; from += kMostQueuedVertices) {
      const int count = std::min(kMostQueuedVertices, batch.vertexCount - from);
      if (_queuedVertices + count > kMostQueuedVertices) RunQueued();
      _queuedVertices += count;
      const int status = SDL_RenderGeometryRaw(&_gpu, texture, at(positions, stride, from), stride,
                                               at(colors, kStride, from), kStride,
                                               at(uv, stride, from), stride, count, nullptr, 0, 0);
      // SDL leaves out a batch that it refuses, and says so only in its return value.
      if (status != 0 && !std::exchange(_hasWarned, true)) {
        const std::string name = batch.raster.source ? batch.raster.source->name : "";
        Log::Warning("A batch{} was not drawn: {}", name.empty() ? "" : " of " + name,
                     SDL_GetError());
      }
    }
  }
}

void Painter::FitLayers(Size size, Vec2 frameSize) {
  const Size needed{LayerSide(size.width, std::ceil(frameSize.x)),
                    LayerSide(size.height, std::ceil(frameSize.y))};
  _neededSize = {std::max(_neededSize.width, needed.width),
                 std::max(_neededSize.height, needed.height)};
  if (size.width <= _layerSize.width && size.height <= _layerSize.height) return;
  ReleaseLayers();
  _layerSize = _neededSize;
  for (SdlTexture* layer : {&_layer, &_maskLayer})
    *layer = NewTexture(_gpu, SDL_TEXTUREACCESS_TARGET, _layerSize.width, _layerSize.height);
}

void Painter::ReviewLayers() {
  if (++_paintsSinceReview < kPaintsForLayers) return;
  _paintsSinceReview = 0;
  if (_neededSize.width < _layerSize.width || _neededSize.height < _layerSize.height)
    ReleaseLayers();
  _neededSize = {};
}

void Painter::ReleaseLayers() {
  RunQueued();
  for (SdlTexture* layer : {&_layer, &_maskLayer}) DestroyTarget(_gpu, *layer);
  _layerSize = {};
}

void Painter::RunQueued(bool wait) {
  const double start = ThreadMilliseconds();
  SDL_RenderFlush(&_gpu);
  _queuedVertices = 0;
  if (wait && _waitForGpu) _waitForGpu();
  _driverMilliseconds += ThreadMilliseconds() - start;
}

// Without an area it clears the whole target, whatever the viewport.
void Painter::Fill(const SDL_Rect* area, Color color) {
  const auto byte = [](float channel) {
    return static_cast<Uint8>(RoundToInt(Clamp01(channel) * 255));
  };
  SDL_SetRenderDrawBlendMode(&_gpu, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&_gpu, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  area ? SDL_RenderFillRect(&_gpu, area) : SDL_RenderClear(&_gpu);
}

}  // namespace engine
