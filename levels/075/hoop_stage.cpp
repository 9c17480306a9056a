/*
 * Carries out the hammer blow and the two kinds of throw for the stages built on this class.
 * PrepareHammer stores the resting rotation and belongs before ListenToHammer, whose reset handler
 * restores it; snapping the hammer starts Smash, which ends in Mistake. ScoreWith and MissWith
 * start their animations and return without waiting, with the ending timed by the length of the
 * man's animation.
 */
#include "levels/075/hoop_stage.h"

#include "game/level/stage/card.h"

namespace pondero {

void Level75HoopStage::PrepareHammer() {
  _sledgeHammerInitialLocalRotation = HammerVisual()->LocalAngles();
}

void Level75HoopStage::ListenToHammer() {
  On(_sledgeHammerSnapper->onSnapped, [this] { StartRoutine(Smash()); });
  const auto dragger = _sledgeHammerSnapper->GetDragger();
  On(dragger->onDragStarted, [this] { HammerVisual()->SetLocalAngles(Vec3(0, 180, -150)); });
  On(dragger->onPositionReset,
     [this] { HammerVisual()->SetLocalAngles(_sledgeHammerInitialLocalRotation); });
}

Routine Level75HoopStage::Smash() {
  DisableInputs();
  const auto visual = HammerVisual();
  // Winds back by 90 degrees, then strikes forward by 120 in half the time. From the held z of
  // -150 that is -240 and then -120, full turns aside.
  co_await LocalRotate(visual, visual->LocalAngles() + Vec3(0, 0, -90), 0.5f, Turn::Beyond360);
  co_await LocalRotate(visual, visual->LocalAngles() + Vec3(0, 0, 120), 0.25f, Turn::Beyond360)
      .SetEase(Ease::InQuad);
  Play(ballHitHoopSFX);
  co_await Shake(_basketballHoop, 0.5f, 0.1f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
  co_await Delay(0.25f);
  co_await Sequence()
      .Append(LocalMove(_basketballHoop, _basketballHoopFallPoint->LocalPosition(), 0.5f))
      .Join(LocalRotate(_basketballHoop, _basketballHoopFallPoint->Angles(), 0.5f));
  Play(hoopFallSFX);
  _man2AnimatorController->PlayAnimation(MAN_2_SHOCKED_ANIM_STATE);
  Mistake(HammerMistakeNo(), 1);
}

void Level75HoopStage::ScoreWith(std::string_view state, Ref<Object> ball) {
  DisableInputs();
  Play(ballThrowSFX);
  const float length = _manAnimatorController->PlayAnimationAndGetLength(std::string(state));
  // For a 2 s animation the ball meets the ring at 1 s, together with the cheer, and is through it
  // at 1.8 s.
  Sequence()
      .Append(Jump(ball, _ring->Position(), 1.2f, 1, length * 0.5f).SetEase(Ease::Linear))
      .Append(Move(ball, _underRing->Position(), length * 0.4f).SetEase(Ease::InQuad));
  WaitAndDo(length * 0.5f, [this] {
    Play(ballScoreSFX);
    Play(boyHappySFX);
  });
  Complete(length + 0.5f);
}

void Level75HoopStage::MissWith(std::string_view state, Ref<Object> ball, int mistakeNo,
                                float extra) {
  DisableInputs();
  Play(ballThrowSFX);
  const float length = _manAnimatorController->PlayAnimationAndGetLength(std::string(state));
  const Vec3 rim = _ring->Position() + Vec3(0, 0.3f, 0);
  // Away it bounces: one that would come to rest across the card's edge goes on beyond it.
  Vec3 away = _underRing->Position() + Vec3(1.2f, 0, 0);
  const float radius = ball->Get<Sprite>()->Bounds().Size().x / 2, edge = StageCard::kBox.max.x;
  // With a radius of 0.5 and the edge at 3, a landing at 2.8 would straddle the edge and moves to
  // 3.5; one at 2.2 stays.
  if (away.x + radius > edge) away.x = std::max(away.x, edge + radius);
  Sequence()
      .Append(Jump(ball, rim, 1.2f, 1, length * 0.5f).SetEase(Ease::Linear))
      .Call([this] { Play(ballHitHoopSFX); })
      .Append(Jump(ball, away, 0.8f, 1, length * 0.4f));
  Mistake(mistakeNo, length + extra);
}

}  // namespace pondero
