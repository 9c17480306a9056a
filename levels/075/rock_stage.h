#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The last two stages: a man pushes a rolling rock along a straight path to the flag, and
// whatever stands in the way throws him and the rock back.
class Level75RockStage : public Stage {
 protected:
  static constexpr auto MAN_IDLE_ROCK_ANIM_STATE = "ManRock";
  static constexpr auto MAN_ROCK_WALKING_ANIM_STATE = "ManRockWalking";
  static constexpr float ROCK_MOVE_SPEED = 1, ROCK_ROTATE_SPEED = 90;
  static constexpr auto kRock = "CustomTag1";

  Ref<Character> _manAnimatorController;
  Ref<Toucher> _rockToucher;
  Ref<Object> _pointA, _pointB, _manAndRockContainer, _rock;
  Ref<TriggerEmitter> _rockOutOfBoundsTriggerEmitter;
  Sound rockDragLoopSFX;
  FIELDS(Stage, _manAnimatorController, _rockToucher, _pointA, _pointB, _manAndRockContainer, _rock,
         _rockOutOfBoundsTriggerEmitter, rockDragLoopSFX)

  Vec3 _moveDirection;
  RoutineHandle _pushRoutine;
  SoundHandle _rockDragSound;

  void Setup() override {
    const Vec3 way = _pointB->Position() - _pointA->Position();
    _moveDirection = way.Length() < 0.00001f ? Vec3() : way / way.Length();
    On(_rockOutOfBoundsTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kRock)) return;
      // At the flag the man stops pushing and cheers.
      StopPushing();
      StopRockDragSound();
      _manAnimatorController->PlayAnimation("ManCheers");
      Complete(0.5f);
    });
  }

  void StartPushing() {
    _rockDragSound = Audio::PlayLooping(rockDragLoopSFX);
    _manAnimatorController->PlayAnimation(MAN_ROCK_WALKING_ANIM_STATE);
    _pushRoutine = StartRoutine(Push());
  }
  void StopPushing() { _pushRoutine.Stop(); }
  void StopRockDragSound() { _rockDragSound.Stop(); }
  // The rock hit something: it and the man roll back, for as long as the stage is shown.
  void FallBack() { StartRoutine(FallBackRoutine()); }

 private:
  Routine Push() {
    for (;;) {
      const float step = Time::Delta();
      _manAndRockContainer->SetLocalPosition(_manAndRockContainer->LocalPosition() +
                                             _moveDirection * ROCK_MOVE_SPEED * step);
      _rock->SetLocalAngle(_rock->LocalAngle() - ROCK_ROTATE_SPEED * step);
      co_await NextFrame();
    }
  }

  Routine FallBackRoutine() {
    const auto man = _manAnimatorController->GetObject();
    const auto manParent = man->Parent();
    for (;;) {
      const float step = Time::Delta();
      const Vec3 back = _moveDirection * 3 * step;
      _manAndRockContainer->SetLocalPosition(_manAndRockContainer->LocalPosition() - back);
      _rock->SetLocalAngle(_rock->LocalAngle() + 270 * step);
      manParent->SetLocalPosition(manParent->LocalPosition() - back);
      man->SetLocalAngle(man->LocalAngle() - 270 * step);
      co_await NextFrame();
    }
  }
};

}  // namespace pondero
