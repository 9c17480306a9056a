#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// Every stage of Captain Greta's way through the gates: her torch's flame, and each one that she
// lights, flickers by the same pulse.
class Level85Stage : public Stage {
 protected:
  // An endless squash and stretch about the scale that the thing has now, a step at a time.
  Tween CreateScalePulseSequence(const Ref<Object>& target, float stepDuration);
  Tween PulseFlame(const Ref<Object>& flame) { return CreateScalePulseSequence(flame, 0.15f); }
};

// The first two stages: wall torches to be lit in an order that a sign gives away. Touched with
// Greta's torch, each lights once; when all are lit, the right order opens the gate, and any other
// drops her through the trap door.
class Level85TorchStage : public Level85Stage {
 protected:
  static constexpr auto kTorchTip = "CustomTag1";

  Ref<Character> gretaAnimator;
  Ref<Dragger> torchDragger;
  Ref<Object> gretasTorch, torchStartRef, gate, gretaEnterRef, hole, gretaFallRef, torchFallRef;
  List<Ref<TriggerEmitter>> torchTEs;
  List<int> winIndexes;
  Sound torchIgniteSFX, trapDoorOpenSFX, gretaFallSFX, gateOpenSFX;
  FIELDS(Level85Stage, gretaAnimator, torchDragger, gretasTorch, torchStartRef, gate, gretaEnterRef,
         hole, gretaFallRef, torchFallRef, torchTEs, winIndexes, torchIgniteSFX, trapDoorOpenSFX,
         gretaFallSFX, gateOpenSFX)

  std::vector<int> currentIndexes;
  int firedTorchCounter = 0;

  void Prepare() override;
  void Setup() override;
  // How long after the check the stage's success is reported.
  virtual float SuccessDelay() const = 0;
  virtual void OpenGate();

 private:
  void TorchProcess(const Ref<Object>& targetTorch);
  Routine SuccessCheck();
  void MistakeProcess();
};

}  // namespace pondero
