#include "engine/render/painter.h"

#include <ctime>

#include "engine/base/log.h"
#include "engine/render/quad_layout.h"

namespace engine {
namespace {

using Role = Frame::Role;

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
  Box bounds{frame.vertices[first].position, frame.vertices[first].position};
  for (int i = first; i < end; ++i) bounds = bounds.Including(frame.vertices[i].position);
  return bounds.Intersection({{}, frame.size});
}

}  // namespace

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Painter::Paint(const Frame& frame, SDL_Texture* target, Vec2 corner, bool exact) {
  const SDL_Rect view = ToSdl({corner, corner + frame.size});
  _driverMilliseconds = 0;
  const auto aim = [&] {
    RunQueued();
    SDL_SetRenderTarget(&_gpu, target);
    SDL_RenderSetViewport(&_gpu, &view);
  };
  const double start = ThreadMilliseconds();
  _textures.Prepare(frame.batches, exact);
  _textureMilliseconds = ThreadMilliseconds() - start;
  aim();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&_gpu, &width, &height);
  if (width != view.w || height != view.h) {
    Fill(nullptr, Color::Black());
    const SDL_Rect whole = ToSdl({{}, frame.size});
    Fill(&whole, frame.background);
  } else {
    Fill(nullptr, frame.background);
  }

  for (Batches rest = frame.batches; !rest.empty();) {
    Draw(frame, Take(rest, Role::Plain));
    const Batches content = Take(rest, Role::Masked);
    if (rest.empty()) break;
    const Batches masks = Take(rest, rest.front().role);
    if (content.empty()) continue;
    const SDL_Rect area = DrawMasked(frame, content, masks);
    aim();
    SDL_RenderCopy(&_gpu, _layer.get(), &area, &area);
  }
  _textures.EndFrame();
}

void Painter::Upload(size_t bytes) {
  const double start = ThreadMilliseconds();
  _textures.Upload(bytes);
  _textureMilliseconds = ThreadMilliseconds() - start;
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
    const int status = SDL_RenderGeometryRaw(&_gpu, texture, positions, stride,
                                             reinterpret_cast<const SDL_Color*>(first.color.data()),
                                             kStride, uv, stride, batch.vertexCount, nullptr, 0, 0);
    // SDL leaves out a batch that it refuses, and says so only in its return value.
    if (status != 0 && !std::exchange(_hasWarned, true)) {
      const std::string name = batch.raster.source ? batch.raster.source->name : "";
      Log::Warning("A batch{} was not drawn: {}", name.empty() ? "" : " of " + name,
                   SDL_GetError());
    }
  }
}

SDL_Rect Painter::DrawMasked(const Frame& frame, Batches content, Batches masks) {
  if (std::exchange(_layerSize, frame.size) != frame.size) {
    for (SdlTexture* layer : {&_layer, &_maskLayer}) {
      *layer = NewTexture(_gpu, SDL_TEXTUREACCESS_TARGET, static_cast<int>(frame.size.x),
                          static_cast<int>(frame.size.y));
    }
  }
  const SDL_Rect area = ToSdl(BoundsOf(frame, content));
  DrawAside(_maskLayer, frame, masks, area);
  DrawAside(_layer, frame, content, area);
  const bool keepInside = masks.front().role == Role::KeepInside;
  SDL_SetTextureBlendMode(
      _maskLayer.get(),
      Blend(SDL_BLENDFACTOR_ZERO,
            keepInside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA));
  SDL_RenderCopy(&_gpu, _maskLayer.get(), &area, &area);
  return area;
}

void Painter::DrawAside(SdlTexture& layer, const Frame& frame, Batches batches,
                        const SDL_Rect& area) {
  RunQueued();
  SDL_SetRenderTarget(&_gpu, layer.get());
  Fill(&area, Color::Clear());
  Draw(frame, batches);
}

void Painter::RunQueued() {
  const double start = ThreadMilliseconds();
  SDL_RenderFlush(&_gpu);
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
