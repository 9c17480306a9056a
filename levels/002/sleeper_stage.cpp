/*
 * Plays the mishaps that the sleeper stages share, and a bat stroke they can reuse. StartSleeping
 * starts the snoring, puts bat and bomb in place and wires both drags. A drag then leads to
 * Explode or Bonk, and either one stops the snoring through _snoringSound.
 */
#include "levels/002/sleeper_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

void Level2SleeperStage::StartSleeping(Gags gags) {
  _snoringSound = Play(snoringSFX);
  OnDraggedInto(humanTE, kBomb, [this, gags] { Explode(gags.burnsWithTheBang); });
  OnDraggedInto(humanTE, kBat, [this, gags] { Bonk(gags.batTurnSeconds); });
  bat->SetPosition(batStartRef->Position());
  bat->SetAngles(batStartRef->Angles());
  bombDragger->SetPosition(bombStartRef->Position());
  for (const auto& thing : {bombDragger, baseballBatDragger}) RefuseWhenDroppedInVain(*this, thing);
}

void Level2SleeperStage::Wake(std::string_view state, const Sound& sound) {
  _snoringSound.Stop();
  Play(sound);
  character->PlayAnimation(state);
}

void Level2SleeperStage::Explode(bool burnsWithTheBang) {
  Mistake(1, 1.5f);
  bombDragger->Deactivate();
  // The bang falls at 0.2 + 0.15 = 0.35 seconds and the blast has shrunk away at 0.5, so the two
  // CallAt times must follow any change to these durations.
  Sequence()
      .Append(Move(bombDragger, explosion, 0.2f))
      .Append(ScaleTo(explosion, explosionRef1, 0.15f))
      .Call([this] {
        Play(bombExplosionSFX);
        bombDragger->Hide();
        _snoringSound.Stop();
      })
      .Append(ScaleTo(explosion, 0, 0.15f))
      .CallAt(burnsWithTheBang ? 0.35f : 0.5f, [this] { character->PlayAnimation("ManBurned"); });
}

void Level2SleeperStage::Bonk(float turnSeconds) {
  Mistake(2, 1.65f);
  Swing(batHitRef1, turnSeconds, [this] { Wake("ManHeadSpin", bonkSFX); });
}

// Leaves the bat's dragger off, so a caller whose stage plays on must activate it again. With
// turnSeconds 0.25 the hit comes at 0.25 + 0.2 + 0.15 = 0.6 seconds.
TweenSequence Level2SleeperStage::Swing(const Ref<Object>& place, float turnSeconds,
                                        Tween::Callback onHit) {
  baseballBatDragger->Deactivate();
  return Sequence()
      .Append(Rotate(bat, batHitRef1, 0.25f))
      .Join(Move(bat, place, turnSeconds))
      .Wait(0.2f)
      .Append(Rotate(bat, batHitRef2, 0.15f))
      .Call(std::move(onHit))
      .Wait(0.1f)
      .Append(Rotate(bat, batHitRef1, turnSeconds))
      .Append(MoveAndRotate(bat, batStartRef, 0.25f));
}

}  // namespace pondero
