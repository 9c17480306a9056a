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

  float HitRotationDuration() const override { return hatmmerHitRotationDuration; }
  void OnCharacterGone() override { Mistake(1, 1); }

  void Prepare() override {
    hammerDragger->autoResetPositionOnRelease = false;
    RecordHammer();
    armRotator->Activate();
    headRotator->Activate();
  }

  void Setup() override {
    On(armRotator->onRotate,
       [this](float angle) { Reach(angle, armTargetRotation, _armTargetReached, armRotator); });
    On(headRotator->onRotate,
       [this](float angle) { Reach(angle, headTargetRotation, _headTargetReached, headRotator); });
    ListenToHammer([this](const Ref<Collider>& other) { return IsHammerItself(other); });
  }

  void Reach(float angle, float target, bool& reached, const Ref<Rotator>& rotator) {
    if (std::abs(angle - target) > kNear || reached) return;
    reached = true;
    rotator->Deactivate();
    if (_armTargetReached && _headTargetReached) Laugh();
  }
};

REGISTER_COMPONENT(Level46Stage1);

}  // namespace pondero
