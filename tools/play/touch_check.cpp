#include "tools/play/touch_check.h"

#include <fmt/format.h>

#include <optional>

#include "engine/input/pointer_handler.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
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

std::string Describe(const Box& box) {
  return fmt::format("x {:.2f} to {:.2f}, y {:.2f} to {:.2f}", box.min.x, box.max.x, box.min.y,
                     box.max.y);
}

class Finder {
 public:
  explicit Finder(const Ref<Object>& stage)
      : _stage(stage), _toStage(stage->LocalToWorld().Inverse()) {}

  std::vector<TouchAmiss> Run() {
    for (const Ref<Object>& child : _stage->Children()) Visit(child);
    return std::move(_found);
  }

 private:
  void Visit(const Ref<Object>& object) {
    if (!object->IsActiveSelf()) return;
    if (IsTouchable(object)) Check(object);
    for (const Ref<Object>& child : object->Children()) Visit(child);
  }

  void Check(const Ref<Object>& object) {
    std::optional<Box> touch, drawn;
    for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
      if (collider->IsEnabled()) Include(touch, _toStage.Bounds(collider->Bounds()));
    }
    IncludeOwn(object, _toStage, drawn);
    IncludeBeneath(object, _toStage, drawn);
    if (!touch || !drawn || Area(*drawn) <= 0 || Area(*touch) <= 0) return;
    if (IsScenery(*drawn)) return;
    const float covered = Area(touch->Intersection(*drawn)) / Area(*drawn);
    const float beyond = 1 - Area(touch->Intersection(drawn->Grown(kFinger))) / Area(*touch);
    const std::string path = object->Path().substr(_stage->Parent()->Path().size() + 1);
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
  std::vector<TouchAmiss> _found;
};

}  // namespace

std::vector<TouchAmiss> TouchAreasAmiss(const Ref<Object>& stage) { return Finder(stage).Run(); }

}  // namespace pondero::play
