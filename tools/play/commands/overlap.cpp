#include <fmt/format.h>

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/embedded.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "engine/ui/widget.h"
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
    drawn.push_back({Rect::Of(graphic->GetObject())->WorldBox(), graphic->GetObject()});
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

const CommandTable kOverlap{
    {"expect clear T U [U...]", ExpectClear},
};

}  // namespace
}  // namespace pondero::play
