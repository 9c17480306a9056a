/*
 * Checks the animation helpers by the values they leave behind: state lengths, paper positions,
 * camera and canvas offsets, and scale. Papers are world sprites laid over a UI image, so several
 * tests compare canvas coordinates with world ones; here 192 canvas units make one world unit.
 * Scenes are built from text and need a frame before their layout is read.
 */
#include "engine/ui/canvas.h"
#include "game/core/animation/attention_wiggle.h"
#include "game/core/animation/camera_shaker.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/core/animation/paper_animator.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class AnimationHelpersTest : public EngineTest {
 protected:
  Ref<StageCompletePaperController> PaperOver(Ref<Image> image, int stageNo = 1) {
    return PaperAnimator::InstantiatePaper(Template::Load("content/art/paper"), stageNo, image);
  }
  Ref<Image> Page() {
    const auto scene = Build(R"(
      Canvas:
      /page: {angle: 30, Rect: {at: [192, 384], size: [384, 576]}, Image: {color: red}})");
    // The layout has to run once before a paper can be fitted to the image. The page then lies at
    // (1, 2) in the world and measures 2 by 3 before its turn.
    Step();
    return scene->GetInChildren<Image>();
  }
};

TEST_F(AnimationHelpersTest, ACharacterTellsHowLongItsStateTakesAtThatSpeed) {
  const auto man =
      Build("CharacterAnimatorController: {character: man, states: {Hop: {length: 1.5}}}")
          ->Get<CharacterAnimatorController>();
  EXPECT_FLOAT_EQ(man->PlayAnimationAndGetLength("Hop", 2), 0.75f);
  EXPECT_FLOAT_EQ(man->PlayAnimationAndGetLength("Hop", 0), 1.5f);
  // 1.5 / 3 = 0.5 is the length of the whole state. The 0.5 passed in is the starting point, which
  // Progress shows and which does not shorten the result.
  EXPECT_FLOAT_EQ(man->PlayAnimationAndGetLength("", 3, 0.5f), 0.5f);
  EXPECT_EQ(man->state, "Hop");
  EXPECT_FLOAT_EQ(man->Progress(), 0.5f);
}

TEST_F(AnimationHelpersTest, APaperLiesExactlyOverItsImageOnItsStagesLayer) {
  const Ref<Image> page = Page();
  const auto paper = PaperOver(page, 3);
  const Box image = page->GetRect()->WorldBox(), sprite = paper->SpriteRenderer()->Bounds();
  EXPECT_LT(Distance(image.min, sprite.min) + Distance(image.max, sprite.max), 1e-3);
  // Equal boxes do not prove the angle, since a rectangle turned by -30 degrees fills the same box
  // as one turned by 30.
  EXPECT_NEAR(paper->Angle(), 30, 1e-3);
  EXPECT_EQ(paper->SpriteRenderer()->color, page->color);
  EXPECT_EQ(paper->Get<SortingGroup>()->sortingLayer.Name(), "Stage3Paper");
  EXPECT_THROW(paper->SetStageNo(6), OutOfRangeError);
}

TEST_F(AnimationHelpersTest, PapersFallInTurnFromTheTopOneDown) {
  const Ref<Image> page = Page();
  const float landings[] = {5, 1, -1, 5, 1};  // The first way falls straight down.
  // The highest index is the top paper, so the way is (4 - index) % 3. From x = 1, way 0 lands at
  // 1, way 1 at 5 and way 2 at -1; index 3 is way 1 and lands at 5.
  for (int index = 0; index < 5; ++index) {
    const Ref<Sprite> paper = PaperOver(page)->SpriteRenderer();
    Await(PaperAnimator::CreateFailPaperAnimation(paper, index, 5).Finished());
    EXPECT_LT(Distance(paper->Position(), {landings[index], -10}), 1e-3) << index;
    EXPECT_EQ(paper->color.a, 0);
  }
  const Ref<Sprite> paper = PaperOver(page)->SpriteRenderer();
  EXPECT_FALSE(PaperAnimator::CreateFailPaperAnimation(paper, 5, 5).IsActive());
  EXPECT_FLOAT_EQ(PaperAnimator::CreateStageCompletePaperAnimation(paper, {}).Duration(), 1.6f);
}

TEST_F(AnimationHelpersTest, TheShakenUiStaysWithTheWorldAndBothComeBack) {
  const auto scene = Build("Canvas:\nCameraShaker: hud\n/hud: {Rect: {at: [192, 0]}}");
  const auto shaker = scene->Get<CameraShaker>();
  Step();
  shaker->Shake();
  Step(4);
  // The second shake begins while the first has the camera displaced. It must still return to the
  // original place, not to the one it found.
  const Task<Tween> second = shaker->ShakeAsync();
  Step(4);
  EXPECT_GT(Camera::Main()->Position().XY().Length(), 0.01);
  EXPECT_LT(Distance(shaker->canvas->Position(), {1, 0}), 1e-3);
  Await(second);
  EXPECT_EQ(Camera::Main()->Position().XY(), Vec2());
  EXPECT_LT(Distance(shaker->canvas->AnchoredPosition(), {192, 0}), 1e-3);

  EXPECT_FALSE(Build("CameraShaker:")->Get<CameraShaker>()->Shake().IsActive());
  EXPECT_TRUE(Logged("Cannot shake - canvas is null!"));
}

TEST_F(AnimationHelpersTest, AWiggleRunsOnlyWhileEnabledAndRestoresItsObject) {
  const auto wiggle = Build("scale: 2\nAttentionWiggle: {enabled: false}")->Get<AttentionWiggle>();
  wiggle->Play();
  EXPECT_FALSE(wiggle->IsPlaying());
  wiggle->SetEnabled(true);
  Advance(0.8);
  // The peak is 15 percent above the object's own scale: 2 * 1.15 = 2.3. It is reached 0.8 seconds
  // after enabling and again 3.1 seconds later, because the wiggle repeats.
  EXPECT_NEAR(wiggle->Scale().x, 2.3, 1e-3);
  Advance(3.1);
  EXPECT_NEAR(wiggle->Scale().x, 2.3, 1e-3);
  wiggle->SetEnabled(false);
  EXPECT_EQ(wiggle->Scale().x, 2);
  EXPECT_EQ(wiggle->LocalAngle(), 0);
}

}  // namespace
}  // namespace pondero
