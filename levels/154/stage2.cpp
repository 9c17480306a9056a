#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"

namespace pondero {

// His third eye is under his fringe.
class Level154Stage2 : public Stage {
  static constexpr float kFarEnough = 0.7f;

  Ref<Character> _manAnimator;
  Ref<Rotator> _hairRotator;
  Ref<Object> _3rdEye;
  Sound wowMaleHypnotizedSFX;
  FIELDS(Stage, _manAnimator, _hairRotator, _3rdEye, wowMaleHypnotizedSFX)

  void Prepare() override { _manAnimator->PlayAnimation("ManIdle"); }

  void Setup() override {
    On(_hairRotator->onRotate, [this](float angle) { OnHairRotated(angle); });
  }

  void OnHairRotated(float angle) {
    if (std::abs(angle) < kFarEnough * std::abs(_hairRotator->minAngle)) return;
    _hairRotator->RotateToMinAngle();
    _hairRotator->Deactivate();
    GrowIn(_3rdEye, 0.2f, Ease::OutQuad);
    Play(wowMaleHypnotizedSFX);
    _manAnimator->PlayAnimation("Man3rdEye");
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level154Stage2);

}  // namespace pondero
