#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/lighting.h"
#include "engine/render/quad.h"

namespace engine {

// Takes quads in the order in which they cover each other and makes a frame of them. What it is
// given is kept as it comes, and made into triangles only when the frame is asked for: two lists
// given the same make the same frame, and comparing them costs a fraction of building it. Clipping
// and lighting happen in the building, on the geometry, so that they cost the GPU nothing.
class DrawList {
 public:
  DrawList() = default;
  // The frame is built in the storage of `reused`.
  DrawList(Vec2 pixels, const Affine& worldToScreen, Color background, Frame reused = {});

  // Rasterised for `rasterScale` times its size on the screen: what is drawn at many sizes, as
  // particles are, takes one raster, and so one batch, rather than one for each step of size.
  void Add(const Quad& quad, float rasterScale = 1);

  // Until the matching PopClip, only what lies in this box, its corners rounded by `cornerRadius`,
  // is drawn. Clips nest.
  void PushClip(const Box& box, const Affine& transform, float cornerRadius = 0);
  void PopClip();

  // For whoever walks the scene.
  void SetLighting(std::optional<Lighting> lighting);
  // What is added next shows only inside, or only outside, the masks that are added after it.
  void BeginMasked() { _steps.push_back(Step::BeginMasked); }
  void BeginMasks(bool keepInside) {
    _steps.push_back(keepInside ? Step::BeginMasksInside : Step::BeginMasksOutside);
  }
  void EndMasks() { _steps.push_back(Step::EndMasks); }
  void ClearClips();

  // Empties it for another view, keeping its memory, and no picture alive.
  void Restart(Vec2 pixels, const Affine& worldToScreen, Color background);
  void Clear() { Restart({}, {}, {}); }

  // Whether the two make the same frame: the same view, given the same in the same order.
  bool operator==(const DrawList&) const;

  Frame Finish() && { return Build(std::move(_reused)); }
  // Builds the frame in the storage of `reused`, whose content goes.
  Frame Build(Frame reused) const;

 private:
  enum class Step : uint8_t {
    Quad,
    PushClip,
    PopClip,
    ClearClips,
    Lighting,
    BeginMasked,
    BeginMasksInside,
    BeginMasksOutside,
    EndMasks
  };
  struct Clip {
    Box box;
    Affine transform;
    float cornerRadius;

    bool operator==(const Clip&) const = default;
  };

  Vec2 _pixels;
  Affine _worldToScreen;
  Color _background;
  std::vector<Step> _steps;
  struct Given {
    Quad quad;
    float rasterScale;

    bool operator==(const Given&) const = default;
  };
  std::vector<Given> _quads;
  std::vector<Clip> _clips;
  std::vector<std::optional<Lighting>> _lightings;
  // As the steps so far leave them.
  int _openClips = 0;
  std::optional<Lighting> _lighting;
  Frame _reused;
};

}  // namespace engine
