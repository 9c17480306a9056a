/*
 * Turns a UI image into a paper sprite lying exactly over it, and builds the tweens that make such
 * a paper fall, sway and fade. InstantiatePaper creates the object, sets its stage layer and
 * picture, and then matches it to the image. The animation functions take just the sprite and
 * return the tween to the caller.
 */
#include "game/core/animation/paper_animator.h"

#include "engine/tween/tweening.h"

namespace pondero {
namespace {

constexpr float kBelowTheScreen = -10;

struct Swing {
  float angle, seconds;
};

// Adds swings, one after the other from the start, and the fade that ends the fall.
Tween Flutter(const TweenSequence& fall, const Ref<Sprite>& paper,
              std::initializer_list<Swing> swings, float fadeAt, float fadeSeconds) {
  TweensOf tweens(paper);
  float time = 0;
  // Each swing starts where the last one ended. Lengths of 0.3, 0.48 and 0.42 start at 0, 0.3 and
  // 0.78 and end at 1.2.
  for (const auto [angle, seconds] : swings) {
    fall.Insert(time, tweens.Rotate(paper, angle, seconds).SetEase(Ease::InOutSine));
    time += seconds;
  }
  return fall.Insert(fadeAt, tweens.Fade(paper, 0, fadeSeconds).SetEase(Ease::InOutSine));
}

}  // namespace

REGISTER_COMPONENT(StageCompletePaperController);

void StageCompletePaperController::Init(int stageNo, const Picture& sprite, bool unlit) {
  // Goes first, so that a bad stage number throws before the picture is touched.
  SetStageNo(stageNo);
  _spriteRenderer->image = sprite;
  // False leaves the template's own setting alone rather than switching lighting on.
  if (unlit) _spriteRenderer->unlit = true;
}

void StageCompletePaperController::SetStageNo(int stageNo) {
  // Each stage has a sorting layer of its own, such as Stage3Paper for 3, so numbers outside 1 to
  // kMostStages are refused.
  if (stageNo < 1 || stageNo > kMostStages) {
    throw OutOfRangeError(fmt::format("There is no paper for stage {}.", stageNo));
  }
  _sortingGroup->sortingLayer = fmt::format("Stage{}Paper", stageNo);
}

void UIToSpriteMatcher::MatchSpriteToUI(Ref<Image> image, Ref<Sprite> spriteRenderer) {
  if (!image || !spriteRenderer) {
    Log::Error("MatchSpriteToUI: uiRect or spriteRenderer is null");
    return;
  }
  const Box box = image->GetRect()->LocalBox();
  const Affine& toWorld = image->LocalToWorld();
  // The box's edges as world vectors carry the canvas's scale and rotation. A width of 200 under a
  // scale of 0.01 gives a length of 2, and the bottom edge's angle is the sprite's tilt.
  const Vec2 bottomEdge = toWorld.Direction({box.Width(), 0});
  const Vec2 leftEdge = toWorld.Direction({0, box.Height()});

  // Sized rather than scaled, so that its outline and sliced corners stay as the image's are.
  spriteRenderer->SetSize({bottomEdge.Length(), leftEdge.Length()});
  spriteRenderer->pivot = Vec2(0.5f, 0.5f);
  spriteRenderer->mode = DrawMode::Sliced;
  // The size above already includes the world scale, so any other scale would count twice.
  spriteRenderer->SetScale(1);
  spriteRenderer->SetPosition(toWorld.Point(box.Center()).WithZ(0));
  spriteRenderer->SetAngles({0, 0, bottomEdge.Angle()});
  spriteRenderer->color = image->color;
}

namespace PaperAnimator {

Ref<StageCompletePaperController> InstantiatePaper(const Template& paperTemplate, int stageNo,
                                                   Ref<Image> image, std::string paperName,
                                                   bool unlit, Ref<Object> parent) {
  const auto paper = paperTemplate.Instantiate()->Get<StageCompletePaperController>();
  if (!paperName.empty()) paper->SetName(std::move(paperName));
  paper->Init(stageNo, image->image, unlit);
  // Parented before matching, so that the position, angle and size set by the match are the last
  // word.
  if (parent) paper->SpriteRenderer()->SetParent(parent);
  UIToSpriteMatcher::MatchSpriteToUI(image, paper->SpriteRenderer());
  return paper;
}

Tween CreateStageCompletePaperAnimation(Ref<Sprite> paper, const AnimationCurve& curve) {
  constexpr float kSeconds = 1.6f;
  TweensOf tweens(paper);
  // Move, turn and drift run together for 1.6 seconds. The fade starts at 1.2 and lasts 0.4, so it
  // ends with them.
  return tweens.Sequence()
      .Append(tweens.MoveY(paper, kBelowTheScreen, kSeconds).SetEase(Ease::InSine))
      .Join(tweens.Rotate(paper, 10, kSeconds).SetEase(curve))
      .Join(tweens.MoveX(paper, 1.5f, kSeconds).SetEase(curve))
      .Insert(1.2f, tweens.Fade(paper, 0, 0.4f));
}

Tween CreateFailPaperAnimation(Ref<Sprite> paper, int paperIndex, int totalPapers) {
  static constexpr std::array kFalls{CreatePaperAnimation1, CreatePaperAnimation2,
                                     CreatePaperAnimation3};
  // Counts from the last paper, so neighbours fall differently. Of 5 papers, index 4 takes the
  // first fall, 3 the second, 2 the third and 1 the first again.
  const int fall = (totalPapers - 1 - paperIndex) % static_cast<int>(kFalls.size());
  return fall < 0 ? Tween() : kFalls[fall](paper);
}

Tween CreatePaperAnimation1(Ref<Sprite> paper) {
  TweensOf tweens(paper);
  const TweenSequence fall =
      tweens.Sequence().Append(tweens.MoveY(paper, kBelowTheScreen, 1.2f).SetEase(Ease::InSine));
  // Swings and fade both end at 1.2 seconds, together with the drop.
  return Flutter(fall, paper, {{-10, 0.3f}, {15, 0.48f}, {-5, 0.42f}}, 0.84f, 0.36f);
}

Tween CreatePaperAnimation2(Ref<Sprite> paper) {
  TweensOf tweens(paper);
  const TweenSequence fall = tweens.Sequence().Append(
      tweens.Move(paper, Vec3(5, kBelowTheScreen), 1.32f).SetEase(Ease::InSine));
  // The fade ends with the move at 1.32 seconds; the swings add up to 1.26.
  return Flutter(fall, paper, {{10, 0.42f}, {2, 0.42f}, {8, 0.42f}}, 1.08f, 0.24f);
}

Tween CreatePaperAnimation3(Ref<Sprite> paper) {
  TweensOf tweens(paper);
  const TweenSequence fall =
      tweens.Sequence()
          .Append(tweens.Move(paper, Vec3(-2, -0.5f), 0.48f).SetEase(Ease::OutSine))
          .Append(tweens.Move(paper, Vec3(-1, kBelowTheScreen), 1.2f).SetEase(Ease::InSine));
  // The first swing spans the 0.48-second glide and the second the 1.2-second drop. The fade is
  // over at 1.5 seconds, before the drop ends at 1.68.
  return Flutter(fall, paper, {{-5, 0.48f}, {5, 1.2f}}, 1.2f, 0.3f);
}

}  // namespace PaperAnimator
}  // namespace pondero
