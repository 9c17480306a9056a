#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Standing up, the man sinks into the swamp. Turned to lie flat, he slides across it.
class Level69Stage1 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_SWAMP_ANIM_STATE = "ManFalls",
                        MAN_HAPPY_ANIM_STATE = "ManHappy",
                        MAN_LIES_DOWN__ANIM_STATE = "ManLiesDown";

  Ref<Object> man, manRotator, ground, wobble, slideTrack;
  Ref<Character> manAnimatorController;
  Ref<Dragger> manDragger;
  Ref<Rotator> manRotatorComponent;
  Ref<TriggerEmitter> swampTriggerEmitter, finishTriggerEmitter;
  // Where the man stands up on the far bank, in the place of the turning object.
  Vec3 finishLocalPosition{-4.7f, 16.5f, 0};
  Sound manSwampSFX, manRotateSFX, manSlideSFX, manHappySFX;
  FIELDS(Stage, man, manRotator, ground, wobble, manAnimatorController, manDragger,
         manRotatorComponent, swampTriggerEmitter, finishTriggerEmitter, finishLocalPosition,
         manSwampSFX, manRotateSFX, manSlideSFX, manHappySFX, slideTrack)

  bool _isRotated = false, _isSwampTriggered = false;

  void Prepare() override { manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE); }

  void Setup() override {
    _isRotated = false;
    _isSwampTriggered = false;
    On(manRotatorComponent->onRotate, [this](float angle) { OnManRotated(angle); });
    On(swampTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSwampTriggered(other); });
    On(finishTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFinishTriggered(other); });
    // Let go short of the far bank, he wags on his way back to where he stood.
    RefuseWhenDroppedInVain(*this, manDragger);
  }

  bool IsMan(const Ref<Collider>& other) const {
    return other == manDragger->GetObject()->Get<Collider>();
  }

  void OnManRotated(float angle) {
    if (angle > -90 || _isRotated) return;
    Play(manRotateSFX);
    manRotator->SetAngles({0, 0, -90});
    // Lying flat, he no longer wobbles.
    wobble->Hide();
    _isRotated = true;
    manRotatorComponent->Deactivate();
    manAnimatorController->PlayAnimation(MAN_LIES_DOWN__ANIM_STATE);
  }

  void OnSwampTriggered(const Ref<Collider>& other) {
    if (_isSwampTriggered || !IsMan(other)) return;
    if (_isRotated) {
      swampTriggerEmitter->Deactivate();
      return;
    }
    Play(manSwampSFX);
    _isSwampTriggered = true;
    OnMistake();
  }

  void OnMistake() {
    Play(manSlideSFX);
    manDragger->Deactivate();
    manAnimatorController->PlayAnimation(MAN_SWAMP_ANIM_STATE);
    for (const auto& sprite : ground->GetAllInChildren<Sprite>()) sprite->order = 10;
    MoveY(manRotator, manRotator->Position().y - 1, 1.5f);
    Mistake(0, 1.5f);
  }

  void OnFinishTriggered(const Ref<Collider>& other) {
    if (IsMan(other)) StartRoutine(Finish());
  }

  Routine Finish() {
    manDragger->Deactivate();
    // The mud keeps the streak he slid along, so the far bank shows how he got there.
    slideTrack->Show();
    Rotate(man, Vec3{0, 0, 0}, 0);
    LocalMove(man, finishLocalPosition, 0.3f);
    co_await Delay(0.5f);
    Play(manHappySFX);
    manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    Complete(2.0f);
  }
};

REGISTER_COMPONENT(Level69Stage1);

}  // namespace pondero
