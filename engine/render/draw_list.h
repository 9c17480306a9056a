#pragma once

#include <optional>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/lighting.h"
#include "engine/render/quad.h"
#include "engine/render/quad_layout.h"

namespace engine {

// Takes quads in the order in which they cover each other and makes a frame of them. Clipping and
// lighting happen here, on the geometry, so that they cost the GPU nothing.
class DrawList {
 public:
  // Builds the frame in the storage of `reused`, which it empties.
  DrawList(Vec2 pixels, const Affine& worldToScreen, Color background, Frame reused = {});

  // Rasterised for `rasterScale` times its size on the screen: what is drawn at many sizes, as
  // particles are, takes one raster, and so one batch, rather than one for each step of size.
  void Add(const Quad& quad, float rasterScale = 1);

  // Until the matching PopClip, only what lies in this box is drawn. Clips nest.
  void PushClip(const Box& box, const Affine& transform);
  void PopClip();

  // For whoever walks the scene.
  void SetLighting(std::optional<Lighting> lighting) { _lighting = std::move(lighting); }
  // What is added next shows only inside, or only outside, the masks that are added after it.
  void BeginMasked() { _role = Frame::Role::Masked; }
  void BeginMasks(bool keepInside);
  void EndMasks() { _role = Frame::Role::Plain; }
  void ClearClips() { _clips.clear(); }
  Frame Finish() && { return std::move(_frame); }

 private:
  // Keeps the points for which Dot(normal, point) + offset is not negative.
  struct HalfPlane {
    Vec2 normal;
    float offset;
  };
  // A quad on its way in.
  struct Job {
    const Quad& quad;
    Affine toPixels;
    Raster raster;
    std::vector<HalfPlane>& cuts;  // In the quad's space.
  };
  // A part of a quad over which the texture is stretched evenly.
  struct Patch {
    Box rect, uv;
  };

  void AddPatches(const Job& job);
  void AddPatch(const Job& job, const Patch& patch);
  void AddCell(const Job& job, const Patch& patch, const Box& cell);
  void CutPolygon(const HalfPlane& plane);
  // Returns whether more light falls on the polygon than this layer of it could show.
  bool AddPolygon(const Job& job, const Patch& patch, int lightLayer);

  Frame _frame;
  Affine _worldToPixels;
  Frame::Role _role = Frame::Role::Plain;
  std::optional<Lighting> _lighting;
  std::vector<HalfPlane> _clips;  // In the world, four to a box.
  // Kept from quad to quad, so that their memory is reused.
  std::vector<Vec2> _polygon, _cutPolygon;
  std::vector<HalfPlane> _cuts;
  std::vector<Strip> _rows, _columns;
};

}  // namespace engine
