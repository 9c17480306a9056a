#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The toy car drives off as soon as it is tapped, and crashes into whatever still blocks the
// road. The pile on the road comes apart from the top: the blue block off the board, then the red
// one, then the plank stood upright, and the green block goes into its hole in the box.
class Level94Stage1 : public Stage {
  static constexpr float kUprightBelow = 10, kBarelyTurned = 5, kDriveSeconds = 2,
                         kWheelTurnSeconds = 1;

  Ref<Toucher> _car;
  Ref<TriggerEmitter> _carTriggerEmitter, _edgeTriggerEmitter, _posTriggerEmitter;
  Ref<Object> _carTargetPos, _shapeVirtual, _shapeInPosition;
  List<Ref<Object>> _carWheels;
  Ref<Dragger> _draggerRed, _draggerGreen;
  Ref<Rotator> _rotator;
  Sound blockRemoveSFX, blockFallSFX, blockPlaceSFX, carHornSFX, carCrashSFX;
  FIELDS(Stage, _car, _carTriggerEmitter, _edgeTriggerEmitter, _posTriggerEmitter, _carTargetPos,
         _shapeVirtual, _shapeInPosition, _carWheels, _draggerRed, _draggerGreen, _rotator,
         blockRemoveSFX, blockFallSFX, blockPlaceSFX, carHornSFX, carCrashSFX)

  bool _isMoving = false;

  void Setup() override {
    _rotator->Deactivate();
    _draggerGreen->Deactivate();
    _draggerRed->Deactivate();
    On(_edgeTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnEdge(other); });
    On(_rotator->onRotate, [this](float angle) { OnRotate(angle); });
    // Free but turned the way it does not go, the plank only wags.
    On(_rotator->onRelease, [this] {
      if (_rotator->IsActive() && _rotator->Angle() > _rotator->maxAngle - kBarelyTurned)
        Refuse(_rotator->GetObject());
    });
    On(_posTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnOutline(other); });
    On(_car->onPress, [this] { Drive(); });
    On(_carTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnCarTouch(other); });
    // A shape that is still held down by the one above it wags; one let go in vain slides back.
    for (const auto& toucher : GetObject()->GetAllInChildren<Toucher>()) {
      const auto dragger = toucher->GetObject()->Get<Dragger>();
      const auto rotator = toucher->GetObject()->Get<Rotator>();
      if (!dragger && !rotator) continue;
      On(toucher->onPress, [this, toucher, dragger, rotator] {
        if (!_isMoving && !(dragger && dragger->IsActive()) && !(rotator && rotator->IsActive()))
          Refuse(toucher->GetObject());
      });
      if (dragger) RefuseWhenDroppedInVain(*this, dragger);
    }
  }

  // Off the board's edge a shape falls away and frees the one it held down.
  void OnEdge(const Ref<Collider>& other) {
    const bool frees_red = other->HasTag(Tags::CUSTOM_TAG_2);
    if (!frees_red && !other->HasTag(Tags::CUSTOM_TAG_3)) return;
    Play(blockRemoveSFX);
    Play(blockFallSFX);
    other->GetObject()->Hide();
    if (frees_red)
      _draggerRed->Activate();
    else
      _rotator->Activate();
  }

  void OnRotate(float angle) {
    if (angle >= kUprightBelow) return;
    _rotator->Deactivate();
    LocalRotate(_rotator, Vec3{0, 0, 0}, 0.1f);
    _draggerGreen->Activate();
  }

  void OnOutline(const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
    Play(blockPlaceSFX);
    _shapeVirtual->Hide();
    ReplaceWith(other->GetObject(), _shapeInPosition);
  }

  void Drive() {
    Play(carHornSFX);
    _car->Deactivate();
    DisableInputs();
    _isMoving = true;
    LocalMoveX(_car, _carTargetPos->LocalPosition().x, kDriveSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([this] { Complete(0.1f); });
    // One full backward turn of each wheel over the drive.
    for (const auto& wheel : _carWheels)
      LocalRotate(wheel, Vec3{0, 0, -180}, kWheelTurnSeconds)
          .SetEase(Ease::Linear)
          .SetLoops(2, LoopType::Incremental);
  }

  void OnCarTouch(const Ref<Collider>& other) {
    if (!_isMoving) return;
    if (!other->HasTag(Tags::CUSTOM_TAG_1) && !other->HasTag(Tags::CUSTOM_TAG_2)) return;
    Play(carCrashSFX);
    KillTweens(_car);
    for (const auto& wheel : _carWheels) KillTweens(wheel);
    // The bump shows where it hit; it has no end to wait for.
    PunchRotation(_car, 12, 0.4f, 6);
    Mistake(0, 0.1f);
  }
};

REGISTER_COMPONENT(Level94Stage1);

}  // namespace pondero
