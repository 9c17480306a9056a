#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The fly of the first two stages: a tap makes it hop to another spot, and the third sends it after
// the girl, who runs off crying.
class Level52FlyStage : public Stage {
 protected:
  Ref<Character> flyAnimator, girlAnimator;
  Ref<Toucher> flyToucher;
  Ref<Object> flyTargets, chaseRef1, chaseRefMid, chaseRef2;
  float flyChaseDuration = 1.5f, girlChaseDuration = 1.5f;
  Sound levelStartSFX, swishSFX, girlScreamSFX;
  FIELDS(Stage, flyAnimator, girlAnimator, flyToucher, flyTargets, chaseRef1, chaseRefMid,
         chaseRef2, flyChaseDuration, girlChaseDuration, levelStartSFX, swishSFX, girlScreamSFX)

  int touchCounter = 0;
  int previousTargetIndex = -1;

  void Prepare() override { flyAnimator->PlayAnimation("FlyIdle"); }
  void Setup() override;

  // Before the chase begins.
  virtual void OnChase() {}
  void FaceX(const Ref<Object>& thing, bool left);

 private:
  void Hop();
  void Chase();
};

}  // namespace pondero
