#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "engine/base/error.h"
#include "engine/render/quad_layout.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// A clip's rounded corner is cut by this many edges, which keeps within half a pixel of the arc
// for a stage's card in the largest window.
constexpr int kCornerEdges = 8;
// Light is worked out at the corners of cells of about this size, in world units.
constexpr float kLightCell = 0.15f;
constexpr int kMostLightCells = 64;
// A vertex colour stops at 1, so brighter light is added by drawing the polygon again.
constexpr int kMostLightLayers = 4;
// A frame's storage keeps room for at least this many vertices, some 320 KiB.
constexpr size_t kVerticesKept = 16384;

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(channel > 0 ? Clamp01(channel) * 255 + 0.5f : 0);
}

int LightCells(float worldLength) {
  return static_cast<int>(Clamp(std::ceil(worldLength / kLightCell), 1, kMostLightCells));
}

Vec2 AxisLengths(const Affine& map) { return {map.x.XY().Length(), map.y.XY().Length()}; }

// Around a rounded box's corners, counter-clockwise from its lower right: the corner, and the way
// from the middle of its arc to a point on it.
const std::array<std::pair<Vec2, Vec2>, 4 * (kCornerEdges + 1)>& CornerArcs() {
  static const auto arcs = [] {
    std::array<std::pair<Vec2, Vec2>, 4 * (kCornerEdges + 1)> made;
    const Vec2 signs[] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    size_t at = 0;
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= kCornerEdges; ++step) {
        const float angle = 90.f * (static_cast<float>(step) / kCornerEdges + corner - 1);
        made[at++] = {signs[corner], Vec2(1, 0).Rotated(angle)};
      }
    }
    return made;
  }();
  return arcs;
}

// A map of the plane.
struct Map2 {
  Vec2 x{1, 0}, y{0, 1}, origin;

  static Map2 Of(const Affine& map) { return {map.x.XY(), map.y.XY(), map.origin.XY()}; }
  Vec2 Direction(Vec2 v) const { return x * v.x + y * v.y; }
  Vec2 Point(Vec2 p) const { return Direction(p) + origin; }
  friend Map2 operator*(const Map2& a, const Map2& b) {
    return {a.Direction(b.x), a.Direction(b.y), a.Point(b.origin)};
  }
};

// A box with rounded corners, about its centre, for telling quickly what lies wholly inside it or
// wholly beside it, which its planes then need not cut.
struct RoundedBox {
  Map2 toLocal;
  Vec2 half;
  float radius;
  // Of the polygon that stands for each corner's arc.
  float apothem;

  bool Holds(Vec2 point) const {
    const Vec2 local = toLocal.Point(point);
    const Vec2 away{std::abs(local.x), std::abs(local.y)};
    if (away.x > half.x || away.y > half.y) return false;
    const Vec2 inner = half - Vec2(radius, radius);
    return away.x <= inner.x || away.y <= inner.y || (away - inner).Length() <= apothem;
  }
  bool Holds(const Box& box) const {
    return Holds(box.min) && Holds(box.max) && Holds({box.min.x, box.max.y}) &&
           Holds({box.max.x, box.min.y});
  }
  bool Misses(const Box& box) const {
    const Vec2 corners[] = {toLocal.Point(box.min), toLocal.Point(box.max),
                            toLocal.Point({box.min.x, box.max.y}),
                            toLocal.Point({box.max.x, box.min.y})};
    const auto allBeyond = [&](auto beyond) { return std::ranges::all_of(corners, beyond); };
    return allBeyond([&](Vec2 p) { return p.x > half.x; }) ||
           allBeyond([&](Vec2 p) { return p.x < -half.x; }) ||
           allBeyond([&](Vec2 p) { return p.y > half.y; }) ||
           allBeyond([&](Vec2 p) { return p.y < -half.y; });
  }
};

// Makes the triangles of a frame, in the order in which a draw list was given its quads.
class Triangles {
 public:
  Triangles(Vec2 pixels, const Affine& worldToScreen, Color background, Frame reused);

  void Add(const Quad& quad, float rasterScale);
  void PushClip(const Box& box, const Affine& transform, float cornerRadius);
  void MakeClip(const Box& box, const Affine& transform, float cornerRadius);
  void PopClip();
  void SetLighting(const std::optional<Lighting>& lighting) { _lighting = lighting; }
  void BeginMasked() { _role = Frame::Role::Masked; }
  void BeginMasks(bool keepInside);
  void EndMasks() { _role = Frame::Role::Plain; }
  void ClearClips() {
    _clips.clear();
    _shapes.clear();
  }
  // Storage far larger than the frame goes, so that a crowded scene, such as a lit stage cut into
  // cells, does not leave its megabytes in the frames built after it, level after level.
  Frame Finish() && {
    std::vector<Frame::Vertex>& vertices = _frame.vertices;
    if (vertices.capacity() > std::max(kVerticesKept, 4 * vertices.size()))
      vertices.shrink_to_fit();
    return std::move(_frame);
  }

 private:
  // Keeps the points for which Dot(normal, point) + offset is not negative.
  struct HalfPlane {
    Vec2 normal;
    float offset;
  };
  // The planes of one clip, and for a rounded one the quick test.
  struct ClipShape {
    size_t planes;
    std::optional<RoundedBox> rounded;
  };
  // The planes of a clip in a quad's space, up to `end` of its cuts.
  struct CutGroup {
    size_t end;
    std::optional<RoundedBox> rounded;
  };
  // A quad on its way in.
  struct Job {
    const Quad& quad;
    Affine toPixels;
    Raster raster;
    std::vector<HalfPlane>& cuts;  // In the quad's space.
    std::vector<CutGroup>& groups;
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
  std::vector<HalfPlane> _clips;  // In the world.
  std::vector<ClipShape> _shapes;
  struct Clip {
    Box box;
    Affine transform;
    float cornerRadius;
    bool operator==(const Clip&) const = default;
  };
  struct MadeClip {
    Clip key;
    std::vector<HalfPlane> planes;
    std::optional<RoundedBox> rounded;
  };
  std::optional<MadeClip> _lastClip;
  // Kept from quad to quad, so that their memory is reused.
  std::vector<Vec2> _polygon, _cutPolygon, _outline;
  std::vector<HalfPlane> _cuts;
  std::vector<CutGroup> _groups;
  std::vector<Strip> _rows, _columns;
};

Triangles::Triangles(Vec2 pixels, const Affine& worldToScreen, Color background, Frame reused)
    : _frame(std::move(reused)) {
  _frame.size = pixels;
  _frame.background = background;
  _frame.vertices.clear();
  _frame.batches.clear();
  const Affine screenToPixels{.x = {pixels.x / Screen::kWidth, 0, 0},
                              .y = {0, -pixels.y / Screen::kHeight, 0},
                              .origin = {0, pixels.y, 0}};
  _worldToPixels = screenToPixels * worldToScreen;
}

void Triangles::PushClip(const Box& box, const Affine& transform, float cornerRadius) {
  // Each renderer beneath a clip pushes it again, so the last one made is kept.
  const Clip key{box, transform, cornerRadius};
  if (_lastClip && _lastClip->key == key) {
    _clips.insert(_clips.end(), _lastClip->planes.begin(), _lastClip->planes.end());
    _shapes.push_back({_lastClip->planes.size(), _lastClip->rounded});
    return;
  }
  const size_t first = _clips.size();
  MakeClip(box, transform, cornerRadius);
  if (!_lastClip) _lastClip.emplace();
  _lastClip->key = key;
  _lastClip->planes.assign(_clips.begin() + static_cast<ptrdiff_t>(first), _clips.end());
  _lastClip->rounded = _shapes.back().rounded;
}

void Triangles::MakeClip(const Box& box, const Affine& transform, float cornerRadius) {
  const Map2 toWorld = Map2::Of(transform);
  const float winding = box.IsEmpty() ? 0 : Cross(toWorld.x, toWorld.y);
  const Vec2 half = box.Size() / 2;
  const float radius = winding == 0 ? 0 : std::min({cornerRadius, half.x, half.y});
  // The outline, counter-clockwise in the box's space.
  _outline.clear();
  if (radius <= 0) {
    _outline = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  } else {
    const Vec2 inner = half - Vec2(radius, radius);
    for (const auto& [sign, direction] : CornerArcs())
      _outline.push_back(box.Center() + inner * sign + direction * radius);
  }
  for (Vec2& point : _outline) point = toWorld.Point(point);
  const size_t count = _outline.size();
  for (size_t i = 0; i < count; ++i) {
    const Vec2 edge = _outline[(i + 1) % count] - _outline[i];
    const Vec2 inward = Vec2(-edge.y, edge.x) * (winding < 0 ? -1 : 1);
    _clips.push_back(winding == 0 ? HalfPlane{{}, -1}
                                  : HalfPlane{inward, -Dot(inward, _outline[i])});
  }
  ClipShape& shape = _shapes.emplace_back(ClipShape{count, std::nullopt});
  if (radius <= 0) return;
  // From the world into the box's space, about its centre.
  const Map2 inverse{
      Vec2(toWorld.y.y, -toWorld.x.y) / winding, Vec2(-toWorld.y.x, toWorld.x.x) / winding, {}};
  const Map2 toLocal{inverse.x, inverse.y, -inverse.Direction(toWorld.origin) - box.Center()};
  shape.rounded = RoundedBox{toLocal, half, radius,
                             radius * std::cos(std::numbers::pi_v<float> / 4 / kCornerEdges)};
}

void Triangles::PopClip() {
  if (_shapes.empty()) throw InvalidOperationError("PopClip without PushClip.");
  _clips.resize(_clips.size() - _shapes.back().planes);
  _shapes.pop_back();
}

void Triangles::BeginMasks(bool keepInside) {
  const bool hasContent = !_frame.batches.empty() && _frame.batches.back().role == _role;
  _role = keepInside ? Frame::Role::KeepInside : Frame::Role::KeepOutside;
  // Masked content is followed by a batch of masks even if none of them is in view.
  if (hasContent)
    _frame.batches.push_back({{}, _role, static_cast<int>(_frame.vertices.size()), 0});
}

void Triangles::Add(const Quad& quad, float rasterScale) {
  if (quad.color.a <= 0 || quad.rect.IsEmpty() || (quad.visible && quad.visible->IsEmpty())) return;
  _cuts.clear();
  _groups.clear();
  Job job{quad, _worldToPixels * quad.transform, {}, _cuts, _groups};
  const float area = Cross(job.toPixels.x, job.toPixels.y) * quad.rect.Width() * quad.rect.Height();
  if (!std::isnormal(area) || !job.toPixels.Bounds(quad.rect).Overlaps({{}, _frame.size})) return;
  job.raster = ChooseRaster(quad, AxisLengths(job.toPixels) * rasterScale);

  const Affine& toWorld = quad.transform;
  auto plane = _clips.begin();
  for (const ClipShape& shape : _shapes) {
    std::optional<RoundedBox> rounded = shape.rounded;
    if (rounded) {
      rounded->toLocal = rounded->toLocal * Map2::Of(toWorld);
      if (rounded->Misses(quad.rect)) return;
    }
    const auto end = plane + static_cast<ptrdiff_t>(shape.planes);
    // What lies wholly inside a rounded clip need not be cut by its many planes.
    if (rounded && rounded->Holds(quad.rect)) {
      plane = end;
      continue;
    }
    for (; plane != end; ++plane) {
      const auto& [normal, offset] = *plane;
      job.cuts.push_back(
          {{Dot(normal, toWorld.x), Dot(normal, toWorld.y)}, offset + Dot(normal, toWorld.origin)});
    }
    job.groups.push_back({job.cuts.size(), rounded});
  }
  const size_t clipCuts = job.cuts.size();
  if (!quad.radial || quad.radial->amount >= 1) return AddPatches(job);

  // Two half-planes make a wedge of up to half a turn.
  const float sweep = 360 * Clamp01(quad.radial->amount);
  const float start = quad.radial->startAngle - (quad.radial->clockwise ? sweep : 0);
  for (float done = 0; done < sweep; done += 180) {
    const float end = std::min(done + 180, sweep);
    for (const float inward : {start + done + 90, start + end - 90}) {
      const Vec2 normal = Vec2(1, 0).Rotated(inward);
      job.cuts.push_back({normal, -Dot(normal, quad.rect.Center())});
    }
    AddPatches(job);
    job.cuts.resize(clipCuts);
  }
}

void Triangles::AddPatches(const Job& job) {
  StripsOf(job.quad, job.raster.request, &Vec2::x, _columns);
  StripsOf(job.quad, job.raster.request, &Vec2::y, _rows);
  for (const Strip& row : _rows) {
    for (const Strip& column : _columns) {
      // Textures count their rows from the top.
      AddPatch(job, {{{column.from, row.from}, {column.to, row.to}},
                     {{column.uvFrom, 1 - row.uvFrom}, {column.uvTo, 1 - row.uvTo}}});
    }
  }
}

void Triangles::AddPatch(const Job& job, const Patch& patch) {
  const Quad& quad = job.quad;
  const Box shown = quad.visible ? patch.rect.Intersection(*quad.visible) : patch.rect;
  if (shown.IsEmpty()) return;
  if (!_lighting || _lighting->IsEvenOver(quad.transform.Bounds(shown))) {
    return AddCell(job, patch, shown);
  }
  const Vec2 worldSize = shown.Size() * AxisLengths(quad.transform);
  const int columns = LightCells(worldSize.x), rows = LightCells(worldSize.y);
  const Vec2 cell{shown.Width() / columns, shown.Height() / rows};
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      AddCell(job, patch, {shown.min + cell * Vec2(x, y), shown.min + cell * Vec2(x + 1, y + 1)});
    }
  }
}

void Triangles::AddCell(const Job& job, const Patch& patch, const Box& cell) {
  _polygon = {cell.min, {cell.max.x, cell.min.y}, cell.max, {cell.min.x, cell.max.y}};
  size_t from = 0;
  for (const auto& [end, rounded] : job.groups) {
    if (!rounded || !rounded->Holds(cell)) {
      for (size_t i = from; i < end; ++i) CutPolygon(job.cuts[i]);
    }
    from = end;
  }
  for (size_t i = from; i < job.cuts.size(); ++i) CutPolygon(job.cuts[i]);
  if (_polygon.size() < 3) return;
  for (int layer = 0; layer < kMostLightLayers; ++layer) {
    if (!AddPolygon(job, patch, layer)) break;
  }
}

void Triangles::CutPolygon(const HalfPlane& plane) {
  // Most planes, such as those of a clip around the whole quad, leave the polygon as it is.
  const auto isOutside = [&](Vec2 point) {
    return !(Dot(plane.normal, point) + plane.offset >= 0);
  };
  if (std::ranges::none_of(_polygon, isOutside)) return;
  _cutPolygon.clear();
  for (size_t i = 0; i < _polygon.size(); ++i) {
    const Vec2 a = _polygon[i], b = _polygon[(i + 1) % _polygon.size()];
    const float depthA = Dot(plane.normal, a) + plane.offset;
    const float depthB = Dot(plane.normal, b) + plane.offset;
    if (depthA >= 0) _cutPolygon.push_back(a);
    if ((depthA >= 0) != (depthB >= 0))
      _cutPolygon.push_back(Lerp(a, b, depthA / (depthA - depthB)));
  }
  _polygon.swap(_cutPolygon);
}

bool Triangles::AddPolygon(const Job& job, const Patch& patch, int lightLayer) {
  const Color color = job.quad.color;
  const float opacity = Clamp01(color.a);
  // Premultiplied colour without alpha is added to what lies beneath.
  const float cover = job.quad.additive || lightLayer > 0 ? 0 : opacity;
  bool isBrighter = false;
  const auto vertexAt = [&](Vec2 point) -> Frame::Vertex {
    const Color lit = _lighting ? color * _lighting->At(job.quad.transform.Point(point)) : color;
    isBrighter |= std::max({lit.r, lit.g, lit.b}) > lightLayer + 1;
    const auto channel = [&](float value) { return ToByte(Clamp01(value - lightLayer) * opacity); };
    const Vec2 share{(point.x - patch.rect.min.x) / patch.rect.Width(),
                     (point.y - patch.rect.min.y) / patch.rect.Height()};
    const Vec2 uv = patch.uv.min + patch.uv.Size() * share;
    return {job.toPixels.Point(point),
            {channel(lit.r), channel(lit.g), channel(lit.b), ToByte(cover)},
            {Clamp01(uv.x), Clamp01(uv.y)}};
  };

  auto& [size, background, vertices, batches] = _frame;
  if (batches.empty() || batches.back().role != _role || batches.back().raster != job.raster) {
    batches.push_back({job.raster, _role, static_cast<int>(vertices.size()), 0});
  }
  const Frame::Vertex first = vertexAt(_polygon[0]);
  Frame::Vertex previous = vertexAt(_polygon[1]);
  for (size_t i = 2; i < _polygon.size(); ++i) {
    const Frame::Vertex next = vertexAt(_polygon[i]);
    vertices.push_back(first);
    vertices.push_back(previous);
    vertices.push_back(next);
    batches.back().vertexCount += 3;
    previous = next;
  }
  return isBrighter;
}

}  // namespace

DrawList::DrawList(Vec2 pixels, const Affine& worldToScreen, Color background, Frame reused)
    : _pixels(pixels),
      _worldToScreen(worldToScreen),
      _background(background),
      _reused(std::move(reused)) {}

void DrawList::Add(const Quad& quad, float rasterScale) {
  _steps.push_back(Step::Quad);
  _quads.push_back({quad, rasterScale});
}

void DrawList::PushClip(const Box& box, const Affine& transform, float cornerRadius) {
  _steps.push_back(Step::PushClip);
  _clips.push_back({box, transform, cornerRadius});
  ++_openClips;
}

void DrawList::PopClip() {
  if (_openClips == 0) throw InvalidOperationError("PopClip without PushClip.");
  _steps.push_back(Step::PopClip);
  --_openClips;
}

void DrawList::ClearClips() {
  if (_openClips == 0) return;
  _steps.push_back(Step::ClearClips);
  _openClips = 0;
}

void DrawList::SetLighting(std::optional<Lighting> lighting) {
  // The scene sets it for every renderer, mostly to what it was.
  if (lighting == _lighting) return;
  _steps.push_back(Step::Lighting);
  _lightings.push_back(lighting);
  _lighting = std::move(lighting);
}

void DrawList::Restart(Vec2 pixels, const Affine& worldToScreen, Color background) {
  _pixels = pixels;
  _worldToScreen = worldToScreen;
  _background = background;
  _steps.clear();
  _quads.clear();
  _clips.clear();
  _lightings.clear();
  _openClips = 0;
  _lighting.reset();
}

bool DrawList::operator==(const DrawList& other) const {
  return _pixels == other._pixels && _worldToScreen == other._worldToScreen &&
         _background == other._background && _steps == other._steps && _quads == other._quads &&
         _clips == other._clips && _lightings == other._lightings;
}

Frame DrawList::Build(Frame reused) const {
  Triangles triangles(_pixels, _worldToScreen, _background, std::move(reused));
  auto quad = _quads.begin();
  auto clip = _clips.begin();
  auto lighting = _lightings.begin();
  for (const Step step : _steps) {
    switch (step) {
      case Step::Quad:
        triangles.Add(quad->quad, quad->rasterScale);
        ++quad;
        break;
      case Step::PushClip:
        triangles.PushClip(clip->box, clip->transform, clip->cornerRadius);
        ++clip;
        break;
      case Step::PopClip:
        triangles.PopClip();
        break;
      case Step::ClearClips:
        triangles.ClearClips();
        break;
      case Step::Lighting:
        triangles.SetLighting(*lighting++);
        break;
      case Step::BeginMasked:
        triangles.BeginMasked();
        break;
      case Step::BeginMasksInside:
        triangles.BeginMasks(true);
        break;
      case Step::BeginMasksOutside:
        triangles.BeginMasks(false);
        break;
      case Step::EndMasks:
        triangles.EndMasks();
        break;
    }
  }
  return std::move(triangles).Finish();
}

}  // namespace engine
