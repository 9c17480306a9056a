/*
 * Wins once the hair has been turned far enough: the rotator finishes the swing by itself and is
 * switched off, the eye grows in and the man's animation changes. The crystal ball answers a press
 * but changes nothing.
 */
#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"

namespace pondero {

// His third eye is under his fringe.
class Level154Stage2 : public Stage {
  static constexpr float kFarEnough = 0.7f;

  Ref<Character> _manAnimator;
  Ref<Rotator> _hairRotator;
  Ref<Object> _3rdEye;
  Ref<Toucher> _crystalBallToucher;
  Sound wowMaleHypnotizedSFX, sparklesSFX;
  FIELDS(Stage, _manAnimator, _hairRotator, _3rdEye, _crystalBallToucher, wowMaleHypnotizedSFX,
         sparklesSFX)

  void Prepare() override { _manAnimator->PlayAnimation("ManIdle"); }

  void Setup() override {
    On(_hairRotator->onRotate, [this](float angle) { OnHairRotated(angle); });
    // The crystal ball only glimmers: the eye to find is on the man.
    On(_crystalBallToucher->onPress, [this] {
      Play(sparklesSFX);
      PunchScale(_crystalBallToucher, 0.08f, 0.5f);
    });
  }

  void OnHairRotated(float angle) {
    // Only the size of the angle counts. With a minAngle of -50 the hair must turn about 35
    // degrees, to either side, and then swings to the minimum in both cases.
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
