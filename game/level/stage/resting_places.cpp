#include "game/level/stage/resting_places.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweening.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"

namespace pondero {
namespace {

// Masks and particles show nothing of a thing's own outline.
bool DrawsOutline(const Renderer& renderer) {
  if (!renderer.IsActiveAndEnabled() || renderer.forcedOff || renderer.color.a <= 0) return false;
  return !ComponentCast<const SpriteMask>(renderer) &&
         !ComponentCast<const ParticleSystem>(renderer);
}

bool IsThing(const Ref<Object>& object) {
  return object->Get<Renderer>() || object->Get<ColliderTool>();
}

// A picture's box, turned, reaches beyond what it draws at its corners, which the drawing of a
// thing that turns, as a wheel that spins, seldom fills: so what has turned since the stage began
// counts by the oval within its box. Unturned, or turned by quarters, that is the box itself.
Box OvalAround(const Box& local, const Affine& map) {
  const Vec3 middle = map.Point(Vec3(local.Center().x, local.Center().y, 0));
  const Vec2 half = local.Size() / 2;
  const Vec3 x = map.Direction({half.x, 0, 0}), y = map.Direction({0, half.y, 0});
  const Vec2 reach{std::hypot(x.x, y.x), std::hypot(x.y, y.y)};
  return {middle.XY() - reach, middle.XY() + reach};
}

Box DrawnBy(const Ref<Object>& object, const Affine& toStage, bool turned = false) {
  Box drawn;
  bool any = false;
  for (const Ref<Renderer>& renderer : object->GetAllInChildren<Renderer>()) {
    if (!DrawsOutline(*renderer)) continue;
    const Box local = renderer->LocalBounds();
    if (local.IsEmpty()) continue;
    const Affine map = toStage * renderer->LocalToWorld();
    const Box box = turned ? OvalAround(local, map) : map.Bounds(local);
    drawn = any ? drawn.Including(box) : box;
    any = true;
  }
  return drawn;
}

// Along one way: how far to move [low, high] into [from, to], if it fits there and reaches out.
float Into(float low, float high, float from, float to) {
  if (high - low > to - from) return 0;
  if (low < from - RestingPlaces::kBeyond) return from - low;
  if (high > to + RestingPlaces::kBeyond) return to - high;
  return 0;
}

Vec2 OntoCard(const Box& box) {
  const Box& card = StageCard::kBox;
  if (box.IsEmpty() || !box.Overlaps(card)) return {};
  return {Into(box.min.x, box.max.x, card.min.x, card.max.x),
          Into(box.min.y, box.max.y, card.min.y, card.max.y)};
}

bool Stirred(const Box& a, const Box& b) {
  const auto off = [](Vec2 p, Vec2 q) {
    return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y));
  };
  return std::max(off(a.min, b.min), off(a.max, b.max)) > RestingPlaces::kStir;
}

}  // namespace

REGISTER_COMPONENT(RestingPlaces);

void RestingPlaces::OnStart() {
  FindUnits();
  const Affine toStage = GetObject()->LocalToWorld().Inverse();
  for (Unit& unit : _units) {
    unit.angles = unit.object->LocalAngles();
    if (unit.object->IsActiveInHierarchy())
      unit.letBe = OntoCard(DrawnBy(unit.object, toStage)) != Vec2();
  }
  for (const Ref<Dragger>& dragger : GetAllInChildren<Dragger>(Inactive::Include)) {
    const Ref<Object> thing = dragger->GetObject();
    dragger->onDragStarted.Subscribe(*this, [this, thing] {
      for (Unit& unit : _units)
        if (unit.object == thing) unit.ease.Kill();
    });
    dragger->onDragEnded.Subscribe(*this, [thing] { LayOnTop(thing); });
    dragger->onPositionReset.Subscribe(*this, [thing] { LayInPlace(thing); });
  }
  _stageAt = GetObject()->Position();
}

Vec2 RestingPlaces::EaseOntoCard(const Ref<Object>& thing, Vec2 by) const {
  const auto unit =
      std::ranges::find_if(_units, [&](const Unit& each) { return each.object == thing; });
  if (unit == _units.end() || unit->letBe) return {};
  const Affine toStage = GetObject()->LocalToWorld().Inverse();
  const bool turned = (thing->LocalAngles() - unit->angles).Length() > 0.5f;
  const Box box = DrawnBy(thing, toStage, turned);
  const Vec2 shift = toStage.Direction(Vec3(by.x, by.y, 0)).XY();
  return OntoCard({box.min + shift, box.max + shift});
}

void RestingPlaces::FindUnits() {
  std::vector<Ref<Object>> open;
  for (const Ref<Object>& child : GetObject()->Children()) open.push_back(child);
  while (!open.empty()) {
    const Ref<Object> object = open.back();
    open.pop_back();
    if (IsThing(object)) {
      _units.push_back({object});
      continue;
    }
    for (const Ref<Object>& child : object->Children()) open.push_back(child);
  }
}

void RestingPlaces::LateUpdate() {
  const Ref<LevelStageBase> stage = Get<LevelStageBase>();
  // A stage that is left, or whose page moves, has nothing at rest on it; nor has one that the
  // player's hand is on, turning a wheel or holding a thing, which may reach beyond the edge. Once
  // decided, the stage takes nothing more from the hand: a finger still down over what it set off,
  // as a bomb that blew up in hand, holds nothing of what comes to rest.
  const Vec3 stageAt = GetObject()->Position();
  const bool moved = std::exchange(_stageAt, stageAt) != stageAt;
  const bool handOn = Input::IsPointerDown() && stage && stage->IsPlaying();
  if (moved || handOn || !stage || stage->CurrentState() == StageState::Inactive) {
    for (Unit& unit : _units) unit.still = 0;
    return;
  }
  const Affine toStage = GetObject()->LocalToWorld().Inverse();
  for (Unit& unit : _units) Check(unit, toStage);
}

void RestingPlaces::Check(Unit& unit, const Affine& toStage) {
  const Ref<Object>& thing = unit.object;
  if (!thing || unit.letBe || !thing->IsActiveInHierarchy()) return;
  const Vec3 at = toStage.Point(thing->Position());
  const bool turned = (thing->LocalAngles() - unit.angles).Length() > 0.5f;
  const Box box = DrawnBy(thing, toStage, turned);
  const bool moving = IsDragged(thing) || IsSlidingHome(thing) || IsTweening(thing) ||
                      unit.ease.IsActive() || (at - unit.at).Length() > 1e-4f;
  if (moving || Stirred(box, unit.box)) {
    unit.at = at;
    unit.box = box;
    unit.still = 0;
    return;
  }
  const Vec2 shift = OntoCard(box);
  if (shift == Vec2()) {
    unit.still = 0;
    return;
  }
  unit.still += Time::Delta();
  if (unit.still < kSettleSeconds) return;
  unit.still = 0;
  const Vec3 world = GetObject()->LocalToWorld().Direction(Vec3(shift.x, shift.y, 0));
  unit.ease = TweensOf(thing).MoveBy(thing, world, kEaseSeconds).SetEase(Ease::OutQuad);
}

}  // namespace pondero
