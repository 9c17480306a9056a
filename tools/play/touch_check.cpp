#include "tools/play/touch_check.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/input/pointer_handler.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/level/tools/snapper.h"
#include "game/level/tools/tool.h"
#include "tools/play/card_check.h"

namespace pondero::play {
namespace {

// Below this share of its drawing a touch area leaves out what a player would press.
constexpr float kLeastCovered = 0.2f;
// A touch area may reach a finger's breadth past its drawing, as a thin thing's does.
constexpr float kFinger = 0.3f;
// Beyond this share of its area past that, it takes presses meant for what lies around.
constexpr float kMostBeyond = 0.35f;
// Across and up, how far from the middle of a thing's drawing the middle of an area that draws
// nothing and is the thing may lie, as a share of the drawing's span; and the least share of an
// area that is part of a thing that lies on its drawing: a part may reach out from it, as a hand's
// or a roof's does.
constexpr float kMostOffMiddle = 0.25f;
constexpr float kLeastOfPartOnThing = 0.25f;
// The last word of an area's name that says it is the thing named before it, as fireArea is.
constexpr std::string_view kAreaWords[] = {"Area", "Trigger", "TriggerEmitter",
                                           "TE",   "Zone",    "Target"};

float Area(const Box& box) { return box.IsEmpty() ? 0 : box.Width() * box.Height(); }

// What takes the player's presses, rather than only feeling what touches it.
bool IsTouchable(const Ref<Object>& object) {
  const bool isEnabled = std::ranges::any_of(object->GetAll<ColliderTool>(),
                                             [](const auto& tool) { return tool->IsEnabled(); });
  return isEnabled && (object->Get<IPointerHandler>() || object->Get<IDragHandler>());
}

void Include(std::optional<Box>& union_, const Box& box) {
  union_ = union_ ? union_->Including(box) : box;
}

void IncludeOwn(const Ref<Object>& object, const Affine& toStage, std::optional<Box>& drawn) {
  for (const Ref<Renderer>& renderer : object->GetAll<Renderer>()) {
    if (!renderer->IsEnabled() || renderer->color.a <= 0 || renderer->LocalBounds().IsEmpty())
      continue;
    Include(drawn, (toStage * renderer->LocalToWorld()).Bounds(renderer->LocalBounds()));
  }
}

// What lies beneath it that is no touchable thing of its own, as a character's rig.
void IncludeBeneath(const Ref<Object>& object, const Affine& toStage, std::optional<Box>& drawn) {
  for (const Ref<Object>& child : object->Children()) {
    if (!child->IsActiveSelf() || IsTouchable(child)) continue;
    IncludeOwn(child, toStage, drawn);
    IncludeBeneath(child, toStage, drawn);
  }
}

// Of the box, the least share across or up that lies on the other.
float ShareOn(const Box& box, const Box& other) {
  const auto share = [](float min, float max, float otherMin, float otherMax) {
    return max > min
               ? std::max(0.f, std::min(max, otherMax) - std::max(min, otherMin)) / (max - min)
               : 0;
  };
  return std::min(share(box.min.x, box.max.x, other.min.x, other.max.x),
                  share(box.min.y, box.max.y, other.min.y, other.max.y));
}

// Its own pictures and those beneath it, in the stage's space.
std::optional<Box> DrawingOf(const Ref<Object>& object, const Affine& toStage) {
  std::optional<Box> drawn;
  IncludeOwn(object, toStage, drawn);
  IncludeBeneath(object, toStage, drawn);
  if (drawn && Area(*drawn) <= 0) return {};
  return drawn;
}

// What feels or takes what touches it.
bool HasArea(const Ref<Object>& object) {
  return std::ranges::any_of(object->GetAll<ColliderTool>(),
                             [](const auto& tool) { return tool->IsEnabled(); });
}

// Across or up, the larger share of the box's span by which the other's middle lies off its own.
float OffMiddle(const Box& box, const Box& other) {
  const Vec2 off = other.Center() - box.Center(), span = box.Size();
  return std::max(std::abs(off.x) / span.x, std::abs(off.y) / span.y);
}

// Whether the player carries it, or what it is part of.
bool IsCarried(const Ref<Object>& thing) {
  for (Ref<Object> above = thing; above; above = above->Parent()) {
    if (above->Get<Dragger>()) return true;
  }
  return false;
}

// "zururMouthArea" begins with "zururMouth" and "zurur", longest first.
std::vector<std::string> NamePrefixes(const std::string& name) {
  std::vector<std::string> prefixes;
  for (size_t at = name.size() - 1; at > 0; --at) {
    if (std::isupper(static_cast<unsigned char>(name[at])) &&
        std::islower(static_cast<unsigned char>(name[at - 1])))
      prefixes.push_back(name.substr(0, at));
  }
  return prefixes;
}

std::string Describe(const Box& box) {
  return fmt::format("x {:.2f} to {:.2f}, y {:.2f} to {:.2f}", box.min.x, box.max.x, box.min.y,
                     box.max.y);
}

class Finder {
 public:
  explicit Finder(const Ref<Object>& stage)
      : _stage(stage), _toStage(stage->LocalToWorld().Inverse()) {
    NoteDrawn(stage);
    for (const Ref<Snapper>& snapper : stage->GetAllInChildren<Snapper>(Inactive::Include)) {
      for (const Snapper::SnapConfigs& config : snapper->snapConfigs) {
        if (config.triggerEmitter) _snapTargets.push_back(config.triggerEmitter->GetObject());
      }
    }
  }

  std::vector<TouchAmiss> Run() {
    for (const Ref<Object>& child : _stage->Children()) Visit(child);
    return std::move(_found);
  }

 private:
  void Visit(const Ref<Object>& object) {
    if (!object->IsActiveSelf()) return;
    if (IsTouchable(object)) {
      Check(object);
    } else if (HasArea(object) && !DrawingOf(object, _toStage)) {
      CheckArea(object);
    }
    for (const Ref<Object>& child : object->Children()) Visit(child);
  }

  // The things that draw something, by name, shown or not: what an area may stand for.
  void NoteDrawn(const Ref<Object>& object) {
    for (const Ref<Object>& child : object->Children()) {
      if (DrawingOf(child, _toStage)) _drawn.emplace(child->Name(), child);
      NoteDrawn(child);
    }
  }

  std::optional<Box> TouchArea(const Ref<Object>& object) const {
    std::optional<Box> touch;
    for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
      if (collider->IsEnabled()) Include(touch, _toStage.Bounds(collider->Bounds()));
    }
    return touch;
  }

  std::string PathOf(const Ref<Object>& object) const {
    return object->Path().substr(_stage->Parent()->Path().size() + 1);
  }

  struct Meaning {
    Ref<Object> thing;
    bool isWhole = false;
  };

  // What an area that draws nothing stands for: the thing that its name begins with, a sibling
  // first, which it is (fireArea, the fire) or of which it is part (zururMouth); else the nearest
  // thing above it that draws something, of which it is part (a mouth of a face). An area named
  // for a thing that the player carries (catSpot), or onto which a carried thing snaps (tapSpot,
  // for the bucket under the tap), is where something goes, beside what it is named for.
  std::optional<Meaning> StandsFor(const Ref<Object>& area) const {
    const bool isPlace = std::ranges::find(_snapTargets, area) != _snapTargets.end();
    for (const std::string& prefix : NamePrefixes(area->Name())) {
      const auto [first, last] = _drawn.equal_range(prefix);
      if (first == last) continue;
      if (isPlace ||
          std::any_of(first, last, [](const auto& named) { return IsCarried(named.second); }))
        return {};
      const Ref<Object> sibling = area->Parent()->Find(prefix);
      const bool isSibling = sibling && sibling->Parent() == area->Parent();
      const std::string_view rest = std::string_view(area->Name()).substr(prefix.size());
      return Meaning{
          isSibling && DrawingOf(sibling, _toStage) ? sibling : first->second,
          std::ranges::find(kAreaWords, rest) != std::end(kAreaWords) && !IsFigure(first->second)};
    }
    for (Ref<Object> above = area->Parent(); above && above != _stage; above = above->Parent()) {
      if (DrawingOf(above, _toStage)) return Meaning{above};
    }
    return {};
  }

  void CheckArea(const Ref<Object>& area) {
    const std::optional<Box> touch = TouchArea(area);
    const auto standsFor = StandsFor(area);
    if (!touch || Area(*touch) <= 0 || !standsFor) return;
    const auto& [thing, isWhole] = *standsFor;
    const Box drawn = *DrawingOf(thing, _toStage);
    if (IsScenery(drawn)) return;
    if (isWhole) {
      const float off = OffMiddle(drawn, *touch);
      if (off <= kMostOffMiddle) return;
      return Miss(area, fmt::format("is not over the middle of {} ({}), which it stands for: its "
                                    "middle lies {:.0f}% of that span off",
                                    PathOf(thing), Describe(drawn), 100 * off));
    }
    const float on = ShareOn(*touch, drawn);
    if (on >= kLeastOfPartOnThing) return;
    Miss(area, fmt::format("lies {:.0f}% off {} ({}), which it is part of", 100 * (1 - on),
                           PathOf(thing), Describe(drawn)));
  }

  void Miss(const Ref<Object>& area, std::string_view how) {
    const std::optional<Box> touch = TouchArea(area);
    _found.push_back({PathOf(area), fmt::format("the area {} ({}), which draws nothing, {}",
                                                PathOf(area), Describe(*touch), how)});
  }

  void Check(const Ref<Object>& object) {
    const std::optional<Box> touch = TouchArea(object), drawn = DrawingOf(object, _toStage);
    if (!drawn) return CheckArea(object);
    if (!touch || Area(*touch) <= 0 || IsScenery(*drawn)) return;
    const float covered = Area(touch->Intersection(*drawn)) / Area(*drawn);
    const float beyond = 1 - Area(touch->Intersection(drawn->Grown(kFinger))) / Area(*touch);
    const std::string path = PathOf(object);
    if (covered < kLeastCovered) {
      _found.push_back(
          {path, fmt::format("the touch area of {} ({}) leaves out {:.0f}% of its drawing ({})",
                             path, Describe(*touch), 100 * (1 - covered), Describe(*drawn))});
    } else if (beyond > kMostBeyond) {
      _found.push_back({path, fmt::format("the touch area of {} ({}) reaches well past its drawing "
                                          "({}): {:.0f}% of it lies beyond",
                                          path, Describe(*touch), Describe(*drawn), 100 * beyond)});
    }
  }

  Ref<Object> _stage;
  Affine _toStage;
  std::multimap<std::string, Ref<Object>> _drawn;
  std::vector<Ref<Object>> _snapTargets;
  std::vector<TouchAmiss> _found;
};

}  // namespace

// More bones than the root, skull and face that every rig has, and that one picture moves by.
bool IsFigure(const Ref<Object>& thing) {
  constexpr size_t kBonesOfOnePicture = 3;
  return std::ranges::any_of(thing->GetAllInChildren<Animator>(Inactive::Include),
                             [](const Ref<Animator>& animator) {
                               return animator->character.rig &&
                                      animator->character.rig->bones.size() > kBonesOfOnePicture;
                             });
}

std::vector<TouchAmiss> TouchAreasAmiss(const Ref<Object>& stage) { return Finder(stage).Run(); }

std::optional<Box> DrawingInWorld(const Ref<Object>& thing) { return DrawingOf(thing, Affine{}); }

}  // namespace pondero::play
