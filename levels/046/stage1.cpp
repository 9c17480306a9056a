#include "levels/046/pose_stage.h"

namespace pondero {

// He is ticklish under the chin, and he holds a feather: lift his arm till it reaches, and tip
// his head back to let it in. The hammer is no way to make anyone laugh.
class Level46Stage1 : public Level46PoseStage {
  Ref<Rotator> armRotator, headRotator;
  float armTargetRotation = 45, headTargetRotation = 30;
  float hatmmerHitRotationDuration = 0.3f;
  FIELDS(Level46PoseStage, armRotator, headRotator, armTargetRotation, headTargetRotation,
         hatmmerHitRotationDuration)

  static constexpr float kNear = 5;
  bool _armTargetReached = false, _headTargetReached = false;
  float _armBefore = 0, _headBefore = 0;

  float HitRotationDuration() const override { return hatmmerHitRotationDuration; }
  void OnCharacterGone() override { Mistake(1, 1); }

  void Prepare() override {
    hammerDragger->autoResetPositionOnRelease = false;
    RecordHammer();
    armRotator->Activate();
    headRotator->Activate();
  }

  void Setup() override {
    _armBefore = armRotator->LocalAngle();
    _headBefore = headRotator->LocalAngle();
    On(armRotator->onRotate, [this](float angle) {
      Reach(angle, armTargetRotation, _armTargetReached, _armBefore, armRotator);
    });
    On(headRotator->onRotate, [this](float angle) {
      Reach(angle, headTargetRotation, _headTargetReached, _headBefore, headRotator);
    });
    ListenToHammer([this](const Ref<Collider>& other) { return IsHammerItself(other); });
  }

  // A joint swung right past its mark in one move lands on it, as near it does.
  void Reach(float angle, float target, bool& reached, float& previous,
             const Ref<Rotator>& rotator) {
    if (reached) return;
    const float before = Difference(target, std::exchange(previous, angle));
    const float now = Difference(target, angle);
    const bool crossed = before != 0 && (before > 0) != (now > 0);
    if (std::abs(now) > kNear && !crossed) return;
    reached = true;
    rotator->Deactivate();
    if (crossed) rotator->SetLocalAngle(target);
    if (_armTargetReached && _headTargetReached) Laugh();
  }

  // How far the joint still has to go, the short way round.
  static float Difference(float target, float angle) {
    const float d = std::remainder(target - angle, 360.f);
    return d == -180 ? 180 : d;
  }
};

REGISTER_COMPONENT(Level46Stage1);

}  // namespace pondero
