/*
 * Locks joints one by one as they reach their target angles and wins once the listed ones are set.
 * A rotation report goes to OnRotatorRotate, which asks HasCrossedTarget and Difference, and a
 * newly locked joint leads to CheckCompletion. Prepare fills the flags and previous angles that
 * the listeners from Setup index.
 */
#include "levels/046/pose_stage.h"

namespace pondero {

// The poster on the wall shows the pose; his joints copy it. Only the parts that the poster
// changes count, and a joint swung right past its mark still lands on it.
class Level46Stage2 : public Level46PoseStage {
  List<Ref<Rotator>> rotators;
  // Entry i is the target of rotator i, so this list must be at least as long as rotators.
  List<float> targetRotations;
  List<int> correctOrder;
  float rotationTolerance = 15;
  OptionalRef<Object> frontArm;
  float hammerHitRotationDuration = 0.3f;
  FIELDS(Level46PoseStage, rotators, targetRotations, correctOrder, rotationTolerance, frontArm,
         hammerHitRotationDuration)

  List<bool> _rotatorTargetReached;
  List<float> _previousRotatorAngles;

  float HitRotationDuration() const override { return hammerHitRotationDuration; }
  void OnCharacterGone() override {
    Play(hammerBonkSFX);
    Mistake(1, 1);
  }

  void Prepare() override {
    _rotatorTargetReached.assign(rotators.size(), false);
    _previousRotatorAngles.clear();
    for (const auto& rotator : rotators)
      _previousRotatorAngles.push_back(Wrap360(rotator->LocalAngle()));
    RecordHammer();
  }

  void Setup() override {
    for (int i = 0; i < rotators.Count(); ++i) {
      On(rotators[i]->onRotate, [this, i](float angle) { OnRotatorRotate(i, angle); });
      rotators[i]->Activate();
    }
    ListenToHammer([this](const Ref<Collider>&) {
      return !_hammerTriggered &&
             (hammerDragger->Position() - _hammerInitialPosition).Length() > 0.1f &&
             hammerDragger->IsDragging();
    });
  }

  // Rounding down brings negative angles into range as well: -30 gives -30 + 360 = 330.
  static float Wrap360(float angle) { return angle - 360 * std::floor(angle / 360); }

  // How far the rotator still has to go, the short way round: in (-180, 180].
  float Difference(int i, float angle) const {
    // For target 10 and angle 350, -340 wraps to 20, so 20 degrees remain.
    const float d = Wrap360(targetRotations[i] - angle);
    return d > 180 ? d - 360 : d;
  }

  // Compares the side of the target at the last report with the side now: for target 90, going
  // from 60 to 120 turns 30 into -30, a crossing.
  bool HasCrossedTarget(int i, float angle) {
    const float before = Difference(i, _previousRotatorAngles[i]), now = Difference(i, angle);
    _previousRotatorAngles[i] = angle;
    const auto sign = [](float d) { return d >= 0 ? 1 : -1; };
    return !Approximately(before, 0) && sign(before) != sign(now);
  }

  void OnRotatorRotate(int i, float angle) {
    // Asked before any return, since the call also stores the angle for the next comparison.
    const bool crossed = HasCrossedTarget(i, angle);
    if (std::abs(Difference(i, angle)) > rotationTolerance && !crossed) return;
    if (_rotatorTargetReached[i]) return;
    _rotatorTargetReached[i] = true;
    rotators[i]->Deactivate();
    if (crossed) rotators[i]->SetLocalAngles({0, 0, targetRotations[i]});
    CheckCompletion();
  }

  void CheckCompletion() {
    // The entries are indices of rotators, and the order in which they are solved plays no part;
    // an index out of range blocks the win.
    for (const int i : correctOrder)
      if (!_rotatorTargetReached.HasIndex(i) || !_rotatorTargetReached[i]) return;
    if (frontArm) frontArm->SetLocalAngles({});
    Laugh();
  }
};

REGISTER_COMPONENT(Level46Stage2);

}  // namespace pondero
