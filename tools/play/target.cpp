#include "tools/play/target.h"

#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/input/picking.h"
#include "engine/input/pointer_handler.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect.h"
#include "game/level/stage/level_stage_base.h"
#include "tools/play/lookup.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"

namespace pondero::play {
namespace {

constexpr double kPatienceSeconds = 2;
constexpr double kPatienceWhileBlockedSeconds = 30;
// The search for an uncovered spot tries this many on each side of the middle.
constexpr int kSpotsPerSide = 8;

std::optional<Vec2> ParsePoint(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ',');
  if (parts.size() != 2) return {};
  const auto x = ParseNumber(parts[0]), y = ParseNumber(parts[1]);
  if (!x || !y) return {};
  return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// The boxes, in the world, in which a press may reach the object: its own first.
List<Box> BoxesOf(const Ref<Object>& object) {
  if (const Ref<Rect> rect = object->Get<Rect>()) return {rect->WorldBox()};
  List<Box> boxes;
  for (const Ref<Collider>& collider : object->GetAllInChildren<Collider>()) {
    if (collider->IsEnabled()) boxes.push_back(collider->Bounds());
  }
  return boxes;
}

Vec2 MiddleOf(const Ref<Object>& object) {
  const bool hasOwnBox = object->Get<Rect>() || object->Get<Collider>();
  const List<Box> boxes = hasOwnBox ? BoxesOf(object) : List<Box>();
  return boxes.empty() ? object->Position().XY() : boxes[0].Center();
}

// A grid over the box, from the middle outwards.
List<Vec2> SpotsIn(const Box& box) {
  List<Vec2> steps;
  for (int y = -kSpotsPerSide; y <= kSpotsPerSide; ++y) {
    for (int x = -kSpotsPerSide; x <= kSpotsPerSide; ++x) steps.push_back(Vec2(x, y));
  }
  std::ranges::stable_sort(steps, {}, &Vec2::LengthSquared);
  for (Vec2& step : steps) step = box.Center() + step * box.Size() / (2 * kSpotsPerSide + 1);
  return steps;
}

// Anything else, such as a picture or a marker, only tells where to press.
bool HandlesPresses(const Ref<Object>& object) {
  const bool listens =
      object->GetInChildren<IPointerHandler>() || object->GetInChildren<IDragHandler>();
  return listens && (object->Get<Rect>() || object->GetInChildren<Collider>(Inactive::Include));
}

// A press on a button's label is a press on the button.
bool IsOwnControl(const Hit& hit, const Ref<Object>& object) {
  const Ref<IPointerHandler> control = object->GetInParent<IPointerHandler>();
  return control && hit.object->GetInParent<IPointerHandler>() == control;
}

// A stage won or skipped takes nothing more of the player's, and makes way for the next one.
bool IsOfStageDecided(const Ref<Object>& object) {
  const Ref<LevelStageBase> stage = object ? object->GetInParent<LevelStageBase>() : nullptr;
  return stage && (stage->CurrentState() == StageState::Completed ||
                   stage->CurrentState() == StageState::Skipped);
}

bool Reaches(const Hit& hit, const Ref<Object>& object) {
  if (hit.object && hit.object->IsInside(object)) return true;
  if (HandlesPresses(object)) return false;
  return !hit.isUi || object->IsInside(hit.object) || IsOwnControl(hit, object);
}

}  // namespace

Target::Target(std::string text) : _text(std::move(text)), _offset(ParsePoint(_text)) {
  if (_offset) return;
  const size_t at = _text.find('@');
  _name = _text.substr(0, at);
  if (at != std::string::npos) _offset = ParsePoint(_text.substr(at + 1));
  if (_name.empty() || (at != std::string::npos && !_offset))
    throw Failure(fmt::format("'{}' is not a target: write NAME, NAME@dx,dy or x,y", _text));
}

Ref<Object> Target::Find() const { return IsPlace() ? Ref<Object>() : LookUp(_name); }

bool Target::IsShown() const {
  const Ref<Object> object = Find();
  if (!object || !object->IsActiveInHierarchy()) return false;
  const Ref<Renderer> renderer = object->Get<Renderer>();
  return !renderer || (renderer->IsEnabled() && renderer->color.a > 0) || HandlesPresses(object);
}

std::string Target::DescribeAbsence() const {
  const Ref<Object> object = Find();
  if (!object) {
    const std::string similar = SimilarNames(_name);
    return fmt::format("there is no field, object or component called '{}'{}", _name,
                       similar.empty() ? "; `tree` lists what there is" : "; similar: " + similar);
  }
  for (Ref<Object> above = object; above; above = above->Parent()) {
    if (above->IsActiveSelf()) continue;
    return above == object
               ? fmt::format("{} is hidden", object->Path())
               : fmt::format("{} is hidden, because {} is", object->Path(), above->Name());
  }
  return fmt::format("{} is not drawn", object->Path());
}

Vec2 Target::Middle() const {
  Vec2 place = _offset.value_or(Vec2());
  if (!IsPlace()) {
    const Ref<Object> object = Find();
    if (!object || !object->IsActiveInHierarchy()) throw Failure(DescribeAbsence());
    place += MiddleOf(object);
  }
  return Camera::Main()->WorldToScreen(place);
}

Vec2 Target::PressPoint() const {
  const Vec2 middle = Middle();
  const Ref<Object> object = Find();
  const auto works = [&](Vec2 point) {
    return Screen::kBox.Contains(point) &&
           (_offset ? !Pick(point).isUi || !object || object->Get<Rect>()
                    : Reaches(Pick(point), object));
  };
  if (works(middle)) return middle;
  if (!_offset) {
    for (const Box& box : BoxesOf(object)) {
      for (const Vec2 spot : SpotsIn(box)) {
        if (const Vec2 point = Camera::Main()->WorldToScreen(spot); works(point)) return point;
      }
    }
  }

  const Vec2 place = Camera::Main()->ScreenToWorld(middle);
  const std::string what =
      fmt::format("{} at {:.2f},{:.2f}", object ? object->Path() : "the place", place.x, place.y);
  if (!Screen::kBox.Contains(middle)) throw Failure(what + " is off the screen");
  if (const Hit hit = Pick(middle); hit.object)
    throw Failure(fmt::format("{} cannot be pressed: {} lies on top", what, hit.object->Path()));
  throw Failure(what + " takes no presses now: its collider or its tool is switched off");
}

Vec2 Target::AwaitPressPoint(Player& player, bool afterDoubleClick) const {
  // A press on a thing of a stage that is won, or is won while the player waits, is made then, on
  // whatever covers it, as a player's tap while the win plays: waited on further, the name would
  // come to mean the next stage's thing of that name, which the player never touched. After a
  // mistake the player waits on, for the fresh try's thing of that name.
  const Ref<Object> first = Find();
  const auto decided = [&]() -> std::optional<Vec2> {
    if (!first || !first->IsActiveInHierarchy() || !IsOfStageDecided(first)) return {};
    return Camera::Main()->WorldToScreen(_offset.value_or(Vec2()) + MiddleOf(first));
  };
  int blockedFrames = player.FramesIn(kPatienceWhileBlockedSeconds);
  for (int frames = player.FramesIn(kPatienceSeconds); frames > 0 && blockedFrames > 0;) {
    if (const std::optional<Vec2> point = decided()) return *point;
    try {
      const Vec2 point = PressPoint();
      if (!afterDoubleClick || !Input::IsLateClick(point)) return point;
      --frames;
      player.Step();
    } catch (const Failure&) {
      --(IsInputBlocked() ? blockedFrames : frames);
      player.Step();
    }
  }
  return PressPoint();
}

}  // namespace pondero::play
