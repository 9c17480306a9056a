/*
 * Turns the hammer with the hand and carries out the blow. A drag start raises it and a release
 * brings it back, until an accepted entry in the zone calls Strike, which ends input and, after
 * flyDelay, starts the flight that leads to OnCharacterGone. The starting rotation must be
 * recorded before the first release, and the position too unless the style turns the picture
 * alone.
 */
#include "levels/046/hammer_stage.h"

namespace pondero {

void Level46HammerStage::RecordHammer() {
  _hammerInitialPosition = hammerDragger->Position();
  _hammerInitialRotation = hammerDragger->Angles();
}

Ref<Object> Level46HammerStage::Turner() const {
  const Ref<Object> hammer = hammerDragger->GetObject();
  return Style().onlyTurnsItsPicture ? hammer->Child(0) : hammer;
}

void Level46HammerStage::ListenToHammer(std::function<bool(const Ref<Collider>&)> accepts) {
  On(hammerDragger->onDragStarted, [this] {
    RegisterTween(Rotate(Turner(), Vec3{0, 0, hammerHoldTargetRotation}, hammerRotationDuration)
                      .SetEase(Ease::OutBack));
  });
  On(hammerDragger->onDragEnded, [this] {
    if (_hammerTriggered) return;
    if (!Style().onlyTurnsItsPicture) {
      RegisterTween(Move(hammerDragger, _hammerInitialPosition, hammerRotationDuration)
                        .SetEase(Ease::OutBack));
    }
    RegisterTween(
        Rotate(Turner(), _hammerInitialRotation, hammerRotationDuration).SetEase(Ease::OutBack));
  });
  // With no zone the grip and the return still work, but nothing here calls Strike.
  if (!hammerTrigger) return;
  On(hammerTrigger->onTriggerEnter2D, [this, accepts](const Ref<Collider>& other) {
    if (accepts(other)) Strike();
  });
}

bool Level46HammerStage::IsHammerItself(const Ref<Collider>& other) const {
  return other && other->GetObject() == hammerDragger->GetObject() && !_hammerTriggered &&
         hammerDragger->IsDragging();
}

void Level46HammerStage::Strike() {
  // Set first, so that a drag end arriving from now on leaves the hammer where it struck.
  _hammerTriggered = true;
  _hammerTriggerPosition = hammerDragger->Position();
  hammerDragger->Deactivate();
  PlayHitAnimation();
  DisableInputs();
  RegisterRoutine(
      WaitAndDo(flyDelay, [this] { PlayCharacterExitAnimation([this] { OnCharacterGone(); }); }));
}

void Level46HammerStage::PlayHitAnimation() {
  const Ref<Object> turner = Turner();
  hammerDragger->SetPosition(_hammerTriggerPosition);
  RegisterTween(Rotate(turner, Vec3{0, 0, hammerTargetRotation}, HitRotationDuration())
                    .SetEase(Ease::OutBack));
  // Slots without a sound name are skipped, so a style may fill one, both or neither.
  for (const Sound& sound : Style().hitSounds)
    if (!sound.Name().empty()) Play(sound);
}

Tween Level46HammerStage::PlayCharacterExitAnimation(std::function<void()> landed) {
  // Move, spin and shrink share this length, so he reaches size zero just as he arrives; 720
  // degrees make two full turns.
  const float seconds = characterExitDuration;
  return RegisterTween(
      Sequence()
          .Append(
              Move(character, characterExitTarget->Position(), seconds).SetEase(characterExitCurve))
          .Join(Rotate(character, Vec3{0, 0, 720}, seconds, Turn::Beyond360)
                    .SetEase(characterExitCurve))
          .Join(ScaleTo(character, 0, seconds).SetEase(Ease::Linear))
          .OnComplete(std::move(landed)));
}

}  // namespace pondero
