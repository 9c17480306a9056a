/*
 * Runs a race between the rising water and two ways for the player to end it. The trigger handlers
 * made in Setup lead either through FreeHinge, once per hinge, to StartDoorMovement,
 * StartCharacterMovement and Complete, or through the saw on the tree to StartTreeRotation and
 * Mistake. Both branches stop the water and raise a flag, _doorMoved or _treeTriggered, that the
 * other one checks, so the first to start shuts the other out. If neither starts in time,
 * OnWaterAtTop loses the stage.
 */
#include "levels/074/rising_water.h"

namespace pondero {

// The tide comes in. Knock the hinges off the door with the hammer and the door is a raft; the
// saw only brings the palm down on Wanda.
class Level74Stage1 : public Level74RisingWaterStage {
  Ref<Dragger> sawDragger, hammerDragger;
  Ref<Object> hinge1, hinge2, hinge1Target, hinge2Target;
  float hingeMoveSpeed = 2, hingeRotateSpeed = 2;
  Ref<Object> doorObject, doorTarget, hiddenDoorObject;
  float doorMoveSpeed = 1.5f, doorRotateSpeed = 1.5f;
  Ref<Character> characterAnimator;
  Ref<Object> characterTargetPosition;
  Ref<TriggerEmitter> hinge1TriggerEmitter, hinge2TriggerEmitter, treeTriggerEmitter;
  Ref<Object> treeObject, cutTreeObject;
  float treeRotationAngle = 90, treeRotationSpeed = 2, hammerRotationAngle = 30;
  float hammerAnimationDuration = 0.3f, sawRotationAngle = 180, sawRotationDuration = 0.5f;
  float sawMoveDistance = 0.5f, sawMovementDuration = 0.4f;
  Sound seaWavesLoopSFX, treeCutSFX, treeHitHeadSFX, nailBreakSFX, wandaLiesDownSFX;
  FIELDS(Level74RisingWaterStage, sawDragger, hammerDragger, hinge1, hinge2, hinge1Target,
         hinge2Target, hingeMoveSpeed, hingeRotateSpeed, doorObject, doorTarget, hiddenDoorObject,
         doorMoveSpeed, doorRotateSpeed, characterAnimator, characterTargetPosition,
         hinge1TriggerEmitter, hinge2TriggerEmitter, treeTriggerEmitter, treeObject, cutTreeObject,
         treeRotationAngle, treeRotationSpeed, hammerRotationAngle, hammerAnimationDuration,
         sawRotationAngle, sawRotationDuration, sawMoveDistance, sawMovementDuration,
         seaWavesLoopSFX, treeCutSFX, treeHitHeadSFX, nailBreakSFX, wandaLiesDownSFX)

  static constexpr float kFaintShift = 1.0f;
  static constexpr int kOverWanda = 6;

  bool _hinge1Freed = false, _hinge2Freed = false, _doorMoved = false, _characterMoved = false;
  bool _treeTriggered = false;
  Tween _hammerAnimationSequence, _sawAnimationSequence;
  SoundHandle _seaWavesSound;

  void Prepare() override {
    if (hiddenDoorObject) hiddenDoorObject->Hide();
    if (treeObject) treeObject->Show();
    if (cutTreeObject) cutTreeObject->Hide();
  }

  void Setup() override {
    _seaWavesSound = Play(seaWavesLoopSFX);
    // One handler per hinge, told apart by the captured n. A hinge without its trigger is passed
    // over, and since the door waits for both hinges it then stays shut.
    for (const int n : {1, 2}) {
      const auto trigger = n == 1 ? hinge1TriggerEmitter : hinge2TriggerEmitter;
      if (!trigger) continue;
      On(trigger->onTriggerEnter2D, [this, n](Ref<Collider> other) {
        // The hammer can enter the same trigger again and again; the hinge's own flag lets only
        // the first knock count.
        if (IsHammer(other) && !_treeTriggered && !(n == 1 ? _hinge1Freed : _hinge2Freed))
          FreeHinge(n);
      });
    }
    On(treeTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != sawDragger->GetObject() || _treeTriggered || _doorMoved) return;
      // The saw in the trunk decides: the palm comes down, and no hinge knocked off meanwhile
      // floats the door under it.
      DisableInputs();
      // Left running, the water could still reach its target during the fall and report a loss of
      // its own through OnWaterAtTop.
      StopWaterRise();
      PlaySawMovement();
      StartTreeRotationWithDelay();
    });
    // Turned about the upright as it is taken, the saw shows its other side, teeth down.
    TurnWhileHeld(sawDragger, sawDragger->LocalAngles() + Vec3(0, sawRotationAngle, 0),
                  sawRotationDuration);
    StartWaterRiseSequence();
  }

  void OnDeactivate() override {
    _seaWavesSound.Stop();
    Level74RisingWaterStage::OnDeactivate();
  }

  void OnWaterAtTop() override {
    DisableInputs();
    Mistake(1, 0.5f);
  }

  bool IsHammer(const Ref<Collider>& other) const {
    return other->GetObject() == hammerDragger->GetObject();
  }

  void FreeHinge(int n) {
    const auto hinge = n == 1 ? hinge1 : hinge2, target = n == 1 ? hinge1Target : hinge2Target;
    if (!hinge || !target) return;
    PlayHammerAnimation();
    // Both tweens share the longer time, so that move and turn end together. At the default speeds
    // of 2, a hinge 3 units away and 10 degrees off needs 1.5 s to move and 5 s to turn, and both
    // take 5 s.
    const float seconds =
        std::max((hinge->Position() - target->Position()).Length() / hingeMoveSpeed,
                 AngleBetween(hinge, target) / hingeRotateSpeed);
    RegisterTween(Move(hinge, target->Position(), seconds));
    RegisterTween(Rotate(hinge, target->Angles(), seconds));
    (n == 1 ? _hinge1Freed : _hinge2Freed) = true;
    // The flag has just been set, so the second hinge passes this test whichever one was knocked
    // first. The door doesn't wait for the hinges to land.
    if (_hinge1Freed && _hinge2Freed && !_doorMoved) StartDoorMovement();
  }

  void PlayHammerAnimation() {
    Play(nailBreakSFX);
    _hammerAnimationSequence.Kill();
    const auto hammer = hammerDragger->GetObject();
    const Vec3 start = hammer->Angles();
    const float half = hammerAnimationDuration * 0.5f;
    _hammerAnimationSequence =
        RegisterTween(Sequence()
                          .Append(Rotate(hammer, start + Vec3(0, 0, hammerRotationAngle), half))
                          .Append(Rotate(hammer, start, half))
                          .OnComplete([this] { _hammerAnimationSequence = {}; }));
  }

  // Both hinges are off and the door will be her raft: the stage is won, and the tide stops here.
  void StartDoorMovement() {
    if (!doorObject || !doorTarget) return;
    _doorMoved = true;
    DisableInputs();
    StopWaterRise();
    const float seconds =
        std::max((doorObject->Position() - doorTarget->Position()).Length() / doorMoveSpeed,
                 AngleBetween(doorObject, doorTarget) / doorRotateSpeed);
    RegisterTween(Move(doorObject, doorTarget->Position(), seconds));
    // The move has the same length, so the door has also arrived when this turn completes and the
    // swap for hiddenDoorObject begins.
    RegisterTween(Rotate(doorObject, doorTarget->Angles(), seconds).OnComplete([this] {
      doorObject->Hide();
      hiddenDoorObject->Show();
      StartCharacterMovement();
    }));
  }

  void StartCharacterMovement() {
    if (!characterAnimator || !characterTargetPosition || _characterMoved) return;
    _characterMoved = true;
    const Vec3 to = characterTargetPosition->Position();
    // Half a second per unit: a way of 3 units takes 1.5 s.
    const float seconds = (characterAnimator->Position() - to).Length() * 0.5f;
    RegisterTween(Move(characterAnimator, to, seconds).OnComplete([this] {
      Play(wandaLiesDownSFX);
      characterAnimator->SetAngles(characterTargetPosition->Angles());
      characterAnimator->PlayAnimation("WandaLiesDown");
      Complete(0.5f);
    }));
  }

  void PlaySawMovement() {
    _sawAnimationSequence.Kill();
    const auto saw = sawDragger->GetObject();
    // Both strokes are measured from where the saw stands now, and the second isn't a mere return.
    // From x 2 it goes to 1.5 and then across to 2.5, twice the way in the same time, and stays
    // there.
    const Vec3 start = saw->Position();
    const float half = sawMovementDuration * 0.5f;
    _sawAnimationSequence =
        RegisterTween(Sequence()
                          .Append(Move(saw, start - Vec3(sawMoveDistance, 0, 0), half))
                          .Append(Move(saw, start + Vec3(sawMoveDistance, 0, 0), half))
                          .OnComplete([this] { _sawAnimationSequence = {}; }));
  }

  void StartTreeRotationWithDelay() {
    if (!treeObject || !cutTreeObject) return;
    // Raised now and not when the tree falls, so that a hinge can't be knocked off during the
    // delay. That delay is half the saw's movement, 0.2 s of the default 0.4, and so ends with the
    // first stroke.
    _treeTriggered = true;
    RegisterRoutine(WaitAndDo(sawMovementDuration * 0.5f, [this] { StartTreeRotation(); }));
  }

  void StartTreeRotation() {
    // The falling part must be the second child of cutTreeObject and carry a Sprite.
    const auto falling = cutTreeObject->Child(1);
    // It comes down over her, not behind her.
    falling->Get<Sprite>()->order = kOverWanda;
    Play(treeCutSFX);
    ReplaceWith(treeObject, cutTreeObject);
    // The absolute value allows a negative angle, which makes the tree fall the other way. With 90
    // degrees at a speed of 60 the fall takes 1.5 s, and the blow to the head comes at 60 percent
    // of it, after 0.9 s.
    const float seconds = std::abs(treeRotationAngle / treeRotationSpeed);
    RegisterRoutine(WaitAndDo(seconds * 0.6f, [this] {
      Play(treeHitHeadSFX);
      const float faint = characterAnimator->PlayAnimationAndGetLength("WandaFalls");
      // She faints lying out to her left: she sinks down nearer the stump, so as to lie whole on
      // the card under the palm rather than with her head beyond its edge.
      RegisterTween(MoveX(characterAnimator, characterAnimator->Position().x + kFaintShift, faint)
                        .SetEase(Ease::OutQuad));
    }));
    RegisterTween(Rotate(falling, falling->Angles() + Vec3(0, 0, treeRotationAngle), seconds)
                      .OnComplete([this] { Mistake(1, 0.5f); }));
  }
};

REGISTER_COMPONENT(Level74Stage1);

}  // namespace pondero
