/*
 * Setup leaves the fly ready to be tapped; Hop turns its toucher off for the flight and the end of
 * the move turns it on again. The third tap leaves that loop for Chase, which locks the inputs and
 * plays one sequence that ends in a mistake.
 */
#include "levels/052/fly_stage.h"

namespace pondero {

void Level52FlyStage::Setup() {
  Play(levelStartSFX);
  On(flyToucher->onClick, [this] { Hop(); });
}

void Level52FlyStage::FaceX(const Ref<Object>& thing, bool left) {
  // The sign is dropped first, so facing the same way twice does not turn the thing back.
  const float size = std::abs(thing->Scale().x);
  ScaleX(thing, left ? -size : size, 0.01f);
}

void Level52FlyStage::Hop() {
  flyToucher->Deactivate();
  Play(swishSFX);
  if (++touchCounter == 3) return Chase();
  const int count = flyTargets->ChildCount();
  // Drawn again while it repeats the last spot, so that the fly does move; with a single spot the
  // count check keeps the loop from running for ever.
  int index = Random::Range(0, count);
  while (index == previousTargetIndex && count > 1) index = Random::Range(0, count);
  previousTargetIndex = index;
  const Ref<Object> spot = flyTargets->Child(index);
  FaceX(flyToucher, spot->Position().x < flyAnimator->Position().x);
  Move(flyToucher, spot, 0.4f).OnComplete([this] { flyToucher->Activate(); });
}

void Level52FlyStage::Chase() {
  OnChase();
  DisableInputs();
  const Ref<Object> fly = flyToucher;
  const Ref<Object> girl = girlAnimator;
  Sequence()
      .Append(ScaleX(fly, std::abs(fly->Scale().x), 0.01f))
      .Append(Move(fly, chaseRef1, 0.3f))
      .Append(Move(fly, chaseRefMid, flyChaseDuration))
      .Call([this] { girlAnimator->PlayAnimation("GirlCries"); })
      .Append(ScaleX(girl, -std::abs(girl->Scale().x), 0.01f))
      .Append(Move(fly, chaseRef2, girlChaseDuration))
      .Join(Move(girl, chaseRef2, girlChaseDuration))
      .Call([this] {
        Play(girlScreamSFX);
        Mistake(0);
      });
}

}  // namespace pondero
