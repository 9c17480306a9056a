// The part of LevelController that finds where the tick and the cross go.
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/text/world_text.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/level/clear_spot.h"
#include "game/level/level_controller.h"
#include "game/level/tools/keyboards.h"
#include "game/level/tools/tool.h"

namespace pondero {
namespace {

// Where a stage is drawn, and the corner of it that the mouse controls' button covers.
constexpr Box kStageArea{{-2.7f, -3.4f}, {2.7f, 2.6f}};
constexpr Box kControlsCorner{{-2.7f, -3.4f}, {-1.65f, -2.6f}};
// A renderer that fills this share of the stage is its backdrop (a wall, the sky, the sea): a
// mark may lie on it.
constexpr float kBackdropShare = 0.4f;
// How much more it matters to leave in sight what the player can play with than the scenery.
constexpr float kPlayableWeight = 4;
// And what the player did play with, or has the pointer on: the answer was made with it, so it
// matters more than the rest of a board of things that could be touched. So does a text of the
// stage, such as a counter, which is read.
constexpr float kPlayedWeight = 8;
// A character's face as drawn, whichever way it lies, and a quarter of its size around it, so
// that a mark does not graze a cheek: the eyes and the mouth show how the answer went, whatever
// else of the body a mark may hide. A face is small, so it counts for more than a thing that was
// played with, of which a mark rarely hides all.
constexpr float kFaceMargin = 0.25f;
constexpr float kFaceWeight = 32;
// A keypad's keys only type: what they typed shows in its display, or where it was sent, and the
// scenery around them may be the riddle. So a mark lies on them first, however often they were
// pressed, digits and all.
constexpr float kKeyWeight = 0.5f;
// The longest that a mark waits for what the player plays with to come to rest.
constexpr float kLongestWaitForRest = 1;
constexpr float kSameMoment = 1e-3f;

Thing FaceOf(const CharacterAnimatorController& character) {
  const Box face = character.BoneBounds("face");
  if (face.IsEmpty()) return {};
  const Box around = Box::Around(face.Center(), face.Size() * (1 + 2 * kFaceMargin));
  return {character.LocalToWorld().Bounds(around).Intersection(kStageArea), kFaceWeight};
}

bool IsKey(const Renderer& renderer) {
  const Ref<Toucher> key = renderer.GetInParent<Toucher>();
  const Ref<KeyboardBase> keypad = key ? key->GetInParent<KeyboardBase>() : nullptr;
  return keypad && keypad == renderer.GetInParent<KeyboardBase>() &&
         !keypad.As<KeyboardWithDragger>();
}

}  // namespace

void LevelController::NotePlayedWith(Ref<Object> pressed) {
  if (!_playedWith.Contains(pressed)) _playedWith.push_back(std::move(pressed));
}

// Only while a stage plays: a press on the HUD may come before the first one has begun.
void LevelController::NoteReplaced(const Ref<Object>& first, Ref<Object> other) {
  if (_playedWith.empty() || !stages.HasIndex(_currentStageNo - 1)) return;
  if (WasPlayedWith(first)) NotePlayedWith(std::move(other));
}

bool LevelController::WasPlayedWith(const Ref<Object>& object) const {
  const Ref<Object> stage = CurrentStage()->GetObject();
  for (Ref<Object> above = object; above && above != stage; above = above->Parent()) {
    if (_playedWith.Contains(above)) return true;
  }
  return false;
}

float LevelController::ToolsTimeToRest() const {
  float left = 0;
  const Ref<Object> stage = CurrentStage()->GetObject();
  for (const Ref<ToolBase>& tool : CurrentStage()->GetAllInChildren<ToolBase>()) {
    for (Ref<Object> above = tool->GetObject(); above && above != stage; above = above->Parent())
      left = std::max(left, TweenTimeLeft(above));
  }
  return left;
}

// Again once the wait is over, as the end of one motion may start another, such as a slide home.
Task<> LevelController::WaitForToolsToRestAsync() const {
  float waited = 0;
  for (float left = ToolsTimeToRest(); left > 0; left = ToolsTimeToRest()) {
    const float wait = std::min(left, kLongestWaitForRest - waited);
    co_await Delay(wait);
    waited += wait;
    if (!IsAlive() || waited >= kLongestWaitForRest - kSameMoment) co_return;
  }
}

// A mark that shows how a report went goes where it hides the least of the stage, and least of all
// what the player has played with or has just touched, as that is where the answer plays out.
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
    float weight = 1;
    if (IsKey(*renderer)) {
      weight = kKeyWeight;
    } else if (box.Contains(touched) || renderer.As<WorldText>() ||
               WasPlayedWith(renderer->GetObject())) {
      weight = kPlayedWeight;
    } else if (renderer->Get<ITool>() || renderer->GetInParent<ITool>()) {
      weight = kPlayableWeight;
    }
    things.push_back({box, weight});
  }
  const Ref<Sprite> sprite = mark->Get<Sprite>();
  const Vec2 size = sprite ? sprite->LocalBounds().Size() * scale : Vec2();
  return ClearSpot(things, kStageArea, size, preferred);
}

}  // namespace pondero
