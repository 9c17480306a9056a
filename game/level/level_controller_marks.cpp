// The part of LevelController that finds where the tick and the cross go.
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/level/clear_spot.h"
#include "game/level/level_controller.h"
#include "game/level/tools/tool.h"

namespace pondero {
namespace {

// Where a stage is drawn, and the corner of it that the mouse controls' button covers.
constexpr Box kStageArea{{-2.7f, -3.4f}, {2.7f, 2.6f}};
constexpr Box kControlsCorner{{-2.7f, -3.4f}, {-1.65f, -2.6f}};
// A renderer that fills this share of the stage is its backdrop (a wall, the sky, the sea): a
// mark may lie on it.
constexpr float kBackdropShare = 0.4f;
// How much more it matters to leave in sight what the player plays with than the scenery.
constexpr float kPlayedWeight = 4;
// Around a character's face bone, at the scale of a standing person. A face shows how the answer
// went, so it matters as much as what was played with, whatever else of the body a mark may hide.
constexpr Vec2 kFaceSize{0.75f, 0.65f};
// The longest that a mark waits for what the player plays with to come to rest.
constexpr float kLongestWaitForRest = 1;

Thing FaceOf(const CharacterAnimatorController& character) {
  const Affine place = character.LocalToWorld() * character.BonePlace("face");
  const float scale = place.x.Length();
  return {Box::Around(place.origin.XY(), kFaceSize * scale).Intersection(kStageArea),
          kPlayedWeight};
}

}  // namespace

Task<> LevelController::WaitForToolsToRestAsync() const {
  float left = 0;
  const Ref<Object> stage = CurrentStage()->GetObject();
  for (const Ref<ToolBase>& tool : CurrentStage()->GetAllInChildren<ToolBase>()) {
    for (Ref<Object> above = tool->GetObject(); above && above != stage; above = above->Parent())
      left = std::max(left, TweenTimeLeft(above));
  }
  if (left > 0) co_await Delay(std::min(left, kLongestWaitForRest));
}

// A mark that shows how a report went goes where it hides the least of the stage, and least of all
// what the player can touch or has just touched, as that is where the answer plays out.
Vec2 LevelController::ClearSpotForMark(const Ref<Object>& mark, float scale, Vec2 preferred) const {
  const Vec2 touched = Input::PointerWorldPosition();
  List<Thing> things{{kControlsCorner}};
  for (const Ref<Renderer>& renderer : CurrentStage()->GetAllInChildren<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->forcedOff || renderer->color.a <= 0 ||
        renderer.As<SpriteMask>()) {
      continue;
    }
    // Also the face of one who fills the stage, whose body is then scenery.
    if (const auto character = renderer.As<CharacterAnimatorController>())
      things.push_back(FaceOf(*character));
    const Box box = renderer->Bounds().Intersection(kStageArea);
    if (box.IsEmpty() || AreaOf(box) >= kBackdropShare * AreaOf(kStageArea)) continue;
    const bool isTool = renderer->Get<ITool>() || renderer->GetInParent<ITool>();
    things.push_back({box, isTool || box.Contains(touched) ? kPlayedWeight : 1});
  }
  const Ref<Sprite> sprite = mark->Get<Sprite>();
  const Vec2 size = sprite ? sprite->LocalBounds().Size() * scale : Vec2();
  return ClearSpot(things, kStageArea, size, preferred);
}

}  // namespace pondero
