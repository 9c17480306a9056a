/*
 * Offers the physics to the rest of the program as free functions over the one global world.
 * Settings, steps and passing are handed on to that world. Overlap queries and casts share one
 * path: each makes a probe shape, ForEachNear picks the colliders by layer and bounding box from
 * shapes built on the spot, an exact test decides, and the results are sorted.
 */
#include "engine/physics/physics.h"

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/physics/world.h"

namespace engine::Physics {
namespace {

// Queries are few, and must see moves that the last step has not, so they go through the whole
// list.
template <class Visit>
void ForEachNear(const Box& area, LayerMask layers, Visit visit) {
  Shape shape;
  for (const auto& fixture : Global<PhysicsWorld>().Fixtures()) {
    // The shift binds before the `&`: a mask of 4 admits layer 2 alone.
    if (!fixture->IsPresent() || !(layers >> fixture->collider->Layer() & 1)) continue;
    fixture->collider->GetShape(shape);
    // The cheap test of boxes spares most colliders far from the area the exact one.
    if (!shape.empty() && BoundsOf(shape).Overlaps(area)) visit(fixture->collider, shape);
  }
}

List<Ref<Collider>> Overlapping(const Shape& probe, LayerMask layers) {
  List<Ref<Collider>> found;
  if (probe.empty()) return found;
  ForEachNear(BoundsOf(probe), layers, [&](const Ref<Collider>& collider, const Shape& shape) {
    if (Overlap(probe, shape)) found.push_back(collider);
  });
  // The lowest z comes first, and colliders of equal z keep the order of the world's list.
  std::ranges::stable_sort(found, {}, [](const auto& collider) { return collider->Position().z; });
  return found;
}

List<CastHit> InTheWay(const Shape& mover, Vec2 direction, float distance, LayerMask layers) {
  constexpr float kFarthest = 1000;
  List<CastHit> hits;
  if (mover.empty()) return hits;
  // The limit also keeps the travel finite: an infinite distance times a direction's zero
  // component would be NaN.
  distance = std::min(distance, kFarthest);
  const Vec2 travel = direction.Normalized() * distance;
  const Box start = BoundsOf(mover);
  // The box covers the mover at its start, at its end and everywhere between, since it travels in
  // a straight line without turning.
  const Box way = start.Including(Box{start.min + travel, start.max + travel});
  ForEachNear(way, layers, [&](const Ref<Collider>& collider, const Shape& shape) {
    // The fraction is of the shortened distance: a hit at 0.25 of a way of 8 lies at 2.
    if (const auto impact = Sweep(mover, travel, shape))
      hits.push_back({collider, impact->point, impact->normal, impact->fraction * distance});
  });
  std::ranges::stable_sort(hits, {}, &CastHit::distance);
  return hits;
}

}  // namespace

List<Ref<Collider>> OverlapPoint(Vec2 point, LayerMask layers) {
  // A circle of radius 0 is a point, so both queries follow the same rules.
  return OverlapCircle(point, 0, layers);
}

List<Ref<Collider>> OverlapCircle(Vec2 center, float radius, LayerMask layers) {
  return Overlapping({CircleAt(center, radius)}, layers);
}

List<Ref<Collider>> OverlapBox(Box box, LayerMask layers) {
  return Overlapping({BoxAt({}, box)}, layers);
}

List<Ref<Collider>> OverlapCollider(Ref<Collider> collider, LayerMask layers) {
  Shape shape;
  collider->GetShape(shape);
  auto found = Overlapping(shape, layers);
  // The search walks over the collider's own fixture as well, so what counts as one thing with it
  // is taken out afterwards.
  std::erase_if(found, [&](const auto& other) { return AreOneThing(*collider, *other); });
  return found;
}

List<CastHit> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
  return InTheWay({CircleAt(origin, 0)}, direction, distance, layers);
}

List<CastHit> Cast(Ref<Collider> collider, Vec2 direction, float distance, LayerMask layers) {
  Shape shape;
  collider->GetShape(shape);
  auto hits = InTheWay(shape, direction, distance, layers);
  // Parts of the same thing would otherwise stand in the way at the very start of the cast.
  std::erase_if(hits, [&](const CastHit& hit) { return AreOneThing(*collider, *hit.collider); });
  return hits;
}

Vec2 Gravity() { return Global<PhysicsWorld>().settings.gravity; }

void SetGravity(Vec2 gravity) { Global<PhysicsWorld>().settings.gravity = gravity; }

void SetLayersTouch(int a, int b, bool touch) {
  auto& ignores = Global<PhysicsWorld>().settings.ignores;
  // Checked before anything is written, so a bad layer leaves the table as it was.
  if (std::min(a, b) < 0 || std::max(a, b) >= std::ssize(ignores))
    throw ArgumentError("A layer is a number from 0 to 31.");
  // A lookup reads only one of the two bits, in whichever order the layers come, so both must
  // agree: parting 3 and 5 sets [3][5] and [5][3].
  ignores[a][b] = ignores[b][a] = !touch;
}

// Brings back the default gravity and lets all layers touch, as no bit of `ignores` is then set.
void ResetSettings() { Global<PhysicsWorld>().settings = {}; }

void Step(float seconds) { Global<PhysicsWorld>().Step(seconds); }

size_t Trim() { return Global<PhysicsWorld>().Trim(); }

void LetPass(Ref<Object> object, bool passing) {
  Global<PhysicsWorld>().LetPass(std::move(object), passing);
}

void Hold(Ref<Object> object, bool held) { Global<PhysicsWorld>().Hold(std::move(object), held); }

bool IsTelling(const Ref<Object>& object) {
  return object && Global<PhysicsWorld>().IsTelling(*object);
}

}  // namespace engine::Physics
