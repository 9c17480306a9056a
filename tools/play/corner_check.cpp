#include "tools/play/corner_check.h"

#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect.h"
#include "game/desktop/menu/controls_button.h"

namespace pondero::play {
namespace {

constexpr std::string_view kGameScreen = "content/screens/gameplay.yaml";
constexpr std::string_view kHintButton = "HintsButton";
// Room for the finger that aims at the button, and for its halo.
constexpr float kMargin = 0.2f;
// The share of the view beyond which a picture is scenery.
constexpr float kSceneryShare = 0.85f;
// An area that shows nothing of itself (a drop zone, the bounds of a drag) may reach beneath the
// button with less than this share of it: the rest is open to the finger.
constexpr float kUnseenShare = 0.25f;
constexpr Vec2 kView = Screen::kSize / Screen::kUnitsPerWorldUnit;
// The stage's left and lower edges: a picture that runs on beyond them is ground or a structure
// that goes on out of sight (a cliff, a pier, a post in the water), not a thing to pick out.
constexpr float kStageLeft = -2.7f, kStageBottom = -3.4f;

Box Shifted(const Box& box, Vec2 by) { return {box.min + by, box.max + by}; }

float AreaOf(const Box& box) { return box.IsEmpty() ? 0 : box.Width() * box.Height(); }

bool IsScenery(const Box& box) {
  return box.Width() >= kView.x * kSceneryShare || box.Height() >= kView.y * kSceneryShare;
}

bool GoesOutOfSight(const Box& box) { return box.min.x < kStageLeft || box.min.y < kStageBottom; }

std::string Describe(const Ref<Object>& thing, const Ref<Object>& stage, std::string_view what,
                     const Box& box) {
  return fmt::format(
      "{} {} lies under the phone button at the bottom left (x {:.2f} to {:.2f}, y "
      "{:.2f} to {:.2f})",
      what, thing->Path().substr(stage->Parent()->Path().size() + 1), box.min.x, box.max.x,
      box.min.y, box.max.y);
}

void Visit(const Ref<Object>& object, const Ref<Object>& stage, const Box& corner,
           std::vector<std::string>& found) {
  if (!object->IsActiveSelf()) return;
  const Vec2 origin = stage->Position().XY();
  bool reported = false;
  const bool drawn =
      std::ranges::any_of(object->GetAll<Renderer>(),
                          [](const Ref<Renderer>& renderer) { return renderer->IsEnabled(); });
  for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
    const Box box = Shifted(collider->Bounds(), -origin);
    const float share = AreaOf(box.Intersection(corner)) / std::max(AreaOf(box), 1e-6f);
    if (reported || !collider->IsEnabled() || IsScenery(box) || !box.Overlaps(corner) ||
        (!drawn && share < kUnseenShare))
      continue;
    found.push_back(Describe(object, stage, "the touchable", box));
    reported = true;
  }
  for (const Ref<Renderer>& renderer : object->GetAll<Renderer>()) {
    const Box box = Shifted(renderer->Bounds(), -origin);
    if (reported || !renderer->IsEnabled() || renderer->color.a <= 0 || box.IsEmpty() ||
        IsScenery(box) || GoesOutOfSight(box) || !box.Overlaps(corner))
      continue;
    found.push_back(Describe(object, stage, "the picture of", box));
    reported = true;
  }
  for (const Ref<Object>& child : object->Children()) Visit(child, stage, corner, found);
}

}  // namespace

Box PhoneCorner() {
  const Ref<Object> screen = LoadSceneHidden(AssetPath(kGameScreen));
  const ScopeExit destroy([&] { DestroyNow(screen); });
  const Ref<Object> hint = screen->Find(kHintButton);
  if (!hint) throw ContentError(std::string(kGameScreen), 1, "there is no HintsButton");
  const Box button = ControlsButton::BoxAbove(Rect::Of(hint)->BoxIn(screen).Center());
  return Box{button.min / Screen::kUnitsPerWorldUnit, button.max / Screen::kUnitsPerWorldUnit}
      .Grown(kMargin);
}

std::vector<std::string> ThingsInCorner(const Ref<Object>& stage, const Box& corner) {
  std::vector<std::string> found;
  for (const Ref<Object>& child : stage->Children()) Visit(child, stage, corner, found);
  return found;
}

}  // namespace pondero::play
