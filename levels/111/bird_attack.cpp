/*
 * Plays the bird's attack as tweens and nested timers on the caller's stage; the call returns at
 * once, so each stage times the man's fall with its own delay.
 */
#include "levels/111/bird_attack.h"

namespace pondero {

namespace {
constexpr auto BIRD_FLIES_ANIM_STATE = "BirdFlies", BIRD_ATTACKS_ANIM_STATE = "BirdAttacks";
constexpr float kFlight = 0.5f;
}  // namespace

bool Level111IsBirdAttack(const Level111Bird& bird, const Ref<Collider>& other) {
  return other->GetObject() == bird.dragger->GetObject() && bird.dragger->IsDragging();
}

void Level111BirdAttack(Stage& stage, const Level111Bird& bird, Level111BirdAttackStyle style) {
  bird.dragger->Deactivate();
  bird.dragger->CancelDrag(false);
  // Read before the turn starts, so the way home can restore it.
  const Vec3 angles = bird.bird->Angles();
  if (style.turns) stage.Rotate(bird.bird, bird.attackTarget->Angles(), kFlight);
  (style.local ? stage.LocalMove(bird.bird, bird.attackTarget->Position(), kFlight)
               : stage.Move(bird.bird, bird.attackTarget, kFlight))
      .OnComplete([bird] { bird.bird->PlayAnimation(BIRD_ATTACKS_ANIM_STATE); });
  Audio::Play(bird.flapSFX);
  // The bird is captured by value because callers pass a local that is gone when this fires.
  stage.WaitAndDo(style.returnAfter, [&stage, bird, style, angles] {
    bird.bird->PlayAnimation(BIRD_FLIES_ANIM_STATE);
    // With returnAfter 2, the flying animation starts at 2 s and the trip home at 2.5 s.
    stage.WaitAndDo(kFlight, [&stage, bird, style, angles] {
      bird.dragger->ResetPosition(true, true);
      if (style.turns) stage.Rotate(bird.bird, angles, kFlight);
    });
  });
}

}  // namespace pondero
