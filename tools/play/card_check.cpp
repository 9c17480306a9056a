#include "tools/play/card_check.h"

#include <array>

#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/rounded_clip.h"
#include "engine/render/screen.h"
#include "engine/scene/field_references.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/tool.h"
#include "tools/play/ink.h"

namespace pondero::play {
namespace {

constexpr std::string_view kGameScreen = "content/screens/gameplay.yaml";
constexpr std::string_view kPieces[] = {
    "levelText",       "stageDots",       "questionText",          "tokenRow",
    "homeButton",      "levelMenuButton", "HintsButton",           "superHintButton",
    "skipLevelButton", "bulbButton",      "gameplayRewardedButton"};
// An outline reaches a little beyond the shape that it rings.
constexpr float kSlack = 0.05f;
// The share of the view beyond which a picture is scenery.
constexpr float kSceneryShare = 0.85f;
constexpr Vec2 kView = Screen::kSize / Screen::kUnitsPerWorldUnit;

using Corners = std::array<Vec2, 4>;

Corners CornersOf(const Box& box, const Affine& map) {
  return {map.Point(box.min).XY(), map.Point({box.max.x, box.min.y}).XY(), map.Point(box.max).XY(),
          map.Point({box.min.x, box.max.y}).XY()};
}

Box BoxAround(const Corners& corners) {
  Box box{corners[0], corners[0]};
  for (const Vec2 corner : corners) box = box.Including(corner);
  return box;
}

bool IsShown(const Ref<Renderer>& renderer) {
  return renderer->IsEnabled() && renderer->color.a > 0 && !renderer->LocalBounds().IsEmpty();
}

// Partly on the card and partly beyond it; scenery may reach its edge, which ends it. What lies
// beyond, but for an outline's breadth, is not on it.
bool IsCut(const Corners& corners) {
  const Box box = BoxAround(corners);
  const Box card = StageCard::kBox.Grown(kSlack);
  if (IsScenery(box) || !box.Overlaps(StageCard::kBox)) return false;
  const float radius = StageCard::kRadius + kSlack;
  return !std::ranges::all_of(corners, [&](Vec2 p) { return RoundedBoxHolds(card, radius, p); });
}

class Finder {
 public:
  Finder(const Ref<Object>& stage, const std::vector<HudPiece>& hud) : _stage(stage), _hud(hud) {
    for (const auto& script : stage->GetAllInChildren<LevelStageBase>(Inactive::Include))
      _scripts.push_back(script);
  }

  std::vector<OffCard> Run() {
    for (const Ref<Object>& child : _stage->Children()) Visit(child);
    return std::move(_found);
  }

 private:
  void Visit(const Ref<Object>& object) {
    if (!object->IsActiveSelf()) return;
    const bool touchable = std::ranges::any_of(object->GetAll<ColliderTool>(),
                                               [](const auto& tool) { return tool->IsEnabled(); });
    const auto pictures = object->GetAll<Renderer>();
    const bool pictured = std::ranges::any_of(pictures, IsShown);
    bool reported = false;
    if (touchable && !pictured && object->GetInChildren<Renderer>()) {
      // What it shows is drawn by what lies beneath it, as a character's rig is.
      for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
        if (!reported && collider->IsEnabled())
          reported = Check(object, "the touchable", CornersOf(collider->Bounds(), ToStage()));
      }
    }
    if (pictured && (touchable || IsWorkedWith(object))) {
      for (const Ref<Renderer>& renderer : pictures) {
        if (reported || !IsShown(renderer)) continue;
        reported = Check(object, touchable ? "the touchable" : "the picture of",
                         CornersOf(renderer->LocalBounds(), ToStage() * renderer->LocalToWorld()));
      }
    }
    for (const Ref<Object>& child : object->Children()) Visit(child);
  }

  Affine ToStage() const { return _stage->LocalToWorld().Inverse(); }

  // Whether a stage's script names the object or one of its components.
  bool IsWorkedWith(const Ref<Object>& object) const {
    return std::ranges::any_of(_scripts, [&](const Ref<LevelStageBase>& script) {
      if (FieldsReferTo(*script, *object)) return true;
      return std::ranges::any_of(object->GetAll<Component>(), [&](const Ref<Component>& part) {
        return FieldsReferTo(*script, *part);
      });
    });
  }

  // Returns whether it found a fault.
  bool Check(const Ref<Object>& thing, std::string_view what, const Corners& corners) {
    if (!IsCut(corners)) return false;
    const Box box = BoxAround(corners);
    std::string under;
    for (const auto& [name, piece] : _hud) {
      if (piece.Overlaps(box)) under += (under.empty() ? ", under the HUD's " : " and ") + name;
    }
    const std::string path = thing->Path().substr(_stage->Parent()->Path().size() + 1);
    _found.push_back(
        {path, fmt::format("{} {} is cut by the card's edge (x {:.2f} to {:.2f}, y "
                           "{:.2f} to {:.2f}){}",
                           what, path, box.min.x, box.max.x, box.min.y, box.max.y, under)});
    return true;
  }

  Ref<Object> _stage;
  const std::vector<HudPiece>& _hud;
  std::vector<Ref<LevelStageBase>> _scripts;
  std::vector<OffCard> _found;
};

}  // namespace

bool IsScenery(const Box& box) {
  return box.Width() >= kView.x * kSceneryShare || box.Height() >= kView.y * kSceneryShare;
}

std::vector<HudPiece> HudPieces() {
  const Ref<Object> screen = LoadSceneHidden(AssetPath(kGameScreen));
  const ScopeExit destroy([&] { DestroyNow(screen); });
  std::vector<HudPiece> pieces;
  for (const std::string_view name : kPieces) {
    const Ref<Object> piece = screen->Find(name);
    if (!piece)
      throw ContentError(std::string(kGameScreen), 1, fmt::format("there is no {}", name));
    const Box box = Rect::Of(piece)->BoxIn(screen);
    pieces.push_back(
        {std::string(name),
         {box.min / Screen::kUnitsPerWorldUnit, box.max / Screen::kUnitsPerWorldUnit}});
  }
  return pieces;
}

namespace {

// An outline's breadth of ink may reach past the card's edge, as the card's own does.
constexpr float kInkSlack = 0.1f;

// Whether its ink, as its box's corners do, reaches beyond the card's edge: a turned picture's box
// pokes out where it draws nothing. Its ink must lie on the card itself too: a page slid away
// whose outline is all that stays within the breadth let past the edge has left it.
bool InkIsCut(const Ref<Renderer>& renderer, const Affine& toStage) {
  const Box beyond = StageCard::kBox.Grown(kInkSlack);
  const float radius = StageCard::kRadius + kInkSlack;
  bool isOn = false, isBeyond = false;
  const Ink ink(renderer);
  for (const Vec2 point : ink.Points()) {
    const Vec2 at = toStage.Point(point).XY();
    if (RoundedBoxHolds(StageCard::kBox, StageCard::kRadius, at)) isOn = true;
    if (!RoundedBoxHolds(beyond, radius, at)) isBeyond = true;
    if (isOn && isBeyond) return true;
  }
  return false;
}

}  // namespace

std::optional<Box> CutByCard(const Ref<Renderer>& renderer, const Affine& toStage) {
  // Shown only within a mask, as land that slides past the card's edges, it is cut where the
  // stage means it to be.
  if (renderer->mask == MaskInteraction::Inside) return {};
  const Corners corners = CornersOf(renderer->LocalBounds(), toStage * renderer->LocalToWorld());
  if (!IsCut(corners) || !InkIsCut(renderer, toStage)) return {};
  return BoxAround(corners);
}

std::vector<OffCard> ThingsOffCard(const Ref<Object>& stage, const std::vector<HudPiece>& hud) {
  return Finder(stage, hud).Run();
}

}  // namespace pondero::play
