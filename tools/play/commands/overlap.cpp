#include <fmt/format.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/embedded.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

struct Drawn {
  Box box;
  Ref<Object> object;
};

// A sprite that a canvas draws in its place is kept out of the world's picture, not out of sight.
bool IsDrawn(const Renderer& renderer) {
  if (!renderer.IsActiveAndEnabled() || renderer.color.a <= 0) return false;
  return !renderer.forcedOff || renderer.GetInParent<Embedded>();
}

// What a scroll view holds shows only within it.
Box Seen(Box box, const Ref<Object>& object) {
  for (Ref<Object> holder = object->Parent(); holder; holder = holder->Parent()) {
    if (holder->Get<ScrollView>()) box = box.Intersection(Rect::Of(holder)->WorldBox());
  }
  return box;
}

// Where the thing and what is beneath it draw: its sprites, and its pictures and texts on a canvas.
std::vector<Drawn> DrawnBy(const Ref<Object>& root) {
  std::vector<Drawn> drawn;
  for (const Ref<Renderer>& renderer : root->GetAllInChildren<Renderer>()) {
    if (!IsDrawn(*renderer)) continue;
    drawn.push_back({renderer->Bounds(), renderer->GetObject()});
  }
  for (const Ref<Graphic>& graphic : root->GetAllInChildren<Graphic>()) {
    if (!graphic->IsActiveAndEnabled() || graphic->color.a <= 0) continue;
    if (const Ref<Label> label = graphic.As<Label>(); label && label->Text().empty()) continue;
    drawn.push_back({Seen(Rect::Of(graphic->GetObject())->WorldBox(), graphic->GetObject()),
                     graphic->GetObject()});
  }
  std::erase_if(drawn, [](const Drawn& part) { return part.box.IsEmpty(); });
  return drawn;
}

std::vector<Drawn> ShownParts(const Target& target) {
  if (!target.IsShown()) throw Failure(target.DescribeAbsence());
  return DrawnBy(target.Find());
}

void ExpectClear(Player&, const Arguments& arguments) {
  const std::vector<Drawn> first = ShownParts(Target(arguments[0]));
  for (size_t index = 1; index < arguments.Count(); ++index) {
    for (const Drawn& other : ShownParts(Target(arguments[index]))) {
      for (const Drawn& part : first) {
        if (part.box.Intersection(other.box).IsEmpty()) continue;
        throw Failure(fmt::format("{} reaches over {}", part.object->Path(), other.object->Path()));
      }
    }
  }
}

// A picture's box reaches a little beyond what it draws.
constexpr float kCardSlack = 0.05f;

// The boxes of what the target draws, in its stage's space.
std::vector<Drawn> DrawnOnStage(const std::string& name) {
  const Target target(name);
  std::vector<Drawn> parts = ShownParts(target);
  const Ref<LevelStageBase> stage = target.Find()->GetInParent<LevelStageBase>();
  if (!stage) throw Failure(name + " is on no stage");
  const Affine toStage = stage->GetObject()->LocalToWorld().Inverse();
  for (Drawn& part : parts) {
    const Vec2 corner = toStage.Point(part.box.min).XY();
    part.box = Box{corner, corner}.Including(toStage.Point(part.box.max).XY());
  }
  return parts;
}

std::string Where(const Drawn& part) {
  return fmt::format("{} (x {:.2f} to {:.2f}, y {:.2f} to {:.2f})", part.object->Path(),
                     part.box.min.x, part.box.max.x, part.box.min.y, part.box.max.y);
}

void ExpectOnCard(Player&, const Arguments& arguments) {
  const Box card = StageCard::kBox.Grown(kCardSlack);
  for (const Drawn& part : DrawnOnStage(arguments[0])) {
    if (!card.Contains(part.box.min) || !card.Contains(part.box.max))
      throw Failure(Where(part) + " reaches beyond the card's edge");
  }
}

// The view's edges, in screen units, and the margin from them that the target keeps.
void ExpectInView(Player&, const Arguments& arguments) {
  const auto margin = static_cast<float>(arguments.Number(1));
  const Box view = Screen::kBox.Grown(-margin);
  const Affine toScreen = Camera::Main()->WorldToScreen();
  for (const Drawn& part : ShownParts(Target(arguments[0]))) {
    const Box box = toScreen.Bounds(part.box);
    if (!view.Contains(box.min) || !view.Contains(box.max)) {
      throw Failure(fmt::format("{} reaches to x {:.0f} to {:.0f}, y {:.0f} to {:.0f} of the view",
                                part.object->Path(), box.min.x, box.max.x, box.min.y, box.max.y));
    }
  }
}

void ExpectOffCard(Player&, const Arguments& arguments) {
  const Box card = StageCard::kBox.Grown(-kCardSlack);
  for (const Drawn& part : DrawnOnStage(arguments[0])) {
    if (!part.box.Intersection(card).IsEmpty()) throw Failure(Where(part) + " shows on the card");
  }
}

// Where a label's letters reach, short of the outline round them; a box of anything else.
Box InkOf(const Drawn& part) {
  const Ref<Label> label = part.object->Get<Label>();
  if (!label || !label->IsActiveAndEnabled()) return part.box;
  const Box letters = label->LocalToWorld().Bounds(label->Laid().InkBounds());
  return Seen(letters, part.object);
}

// Inside the box of the other's rect, and at least `MARGIN` screen units in from its left and
// right ends: a label that stays within its slot, or clear of its pill's round ends.
void ExpectWithin(Player&, const Arguments& arguments) {
  const Target holder(arguments[1]);
  if (!holder.IsShown()) throw Failure(holder.DescribeAbsence());
  const Affine toScreen = Camera::Main()->WorldToScreen();
  const auto margin = static_cast<float>(arguments.Number(2));
  Box room = toScreen.Bounds(Rect::Of(holder.Find())->WorldBox());
  room.min.x += margin;
  room.max.x -= margin;
  for (const Drawn& part : ShownParts(Target(arguments[0]))) {
    const Box box = toScreen.Bounds(InkOf(part));
    if (room.Contains(box.min) && room.Contains(box.max)) continue;
    throw Failure(fmt::format(
        "{} reaches to x {:.0f} to {:.0f}, y {:.0f} to {:.0f}, beyond x {:.0f} to {:.0f}, "
        "y {:.0f} to {:.0f}",
        part.object->Path(), box.min.x, box.max.x, box.min.y, box.max.y, room.min.x, room.max.x,
        room.min.y, room.max.y));
  }
}

const CommandTable kOverlap{
    {"expect within T U [MARGIN]", ExpectWithin}, {"expect clear T U [U...]", ExpectClear},
    {"expect on card T", ExpectOnCard},           {"expect off card T", ExpectOffCard},
    {"expect in view T [MARGIN]", ExpectInView},
};

}  // namespace
}  // namespace pondero::play
