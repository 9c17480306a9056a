#include "levels/kit/gags.h"

#include <memory>
#include <utility>

#include "engine/async/wait.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweening.h"

namespace pondero {

Tween GrowIn(const Ref<Object>& object, float seconds, Ease ease) {
  object->Show();
  return TweensOf(object).ScaleTo(object, 0, seconds).From().SetEase(ease);
}

Routine Snip(Ref<Dragger> scissors, Ref<Object> scissorsOpen) {
  TweensOf tweens(scissorsOpen);
  ReplaceWith(scissors, scissorsOpen);
  Audio::Play("scissorCut");
  co_await tweens.RotateBy(scissorsOpen, -5, 0.2f).SetLoops(4, LoopType::Yoyo);
  tweens.Move(scissorsOpen, scissors->InitialPosition(), 0.2f);
}

Tween Refuse(const Ref<Object>& thing) {
  constexpr float kWagSeconds = 0.4f, kWagDegrees = 14;
  Log::Debug("Refused {}", thing->Path());
  Audio::Play("SFX_Refuse");
  return TweensOf(thing).ShakeRotation(thing, kWagSeconds, kWagDegrees,
                                       {.vibrato = 15, .randomness = 0});
}

void RefuseWhenDroppedInVain(Stage& stage, const Ref<Dragger>& dragger,
                             std::function<bool()> when) {
  constexpr float kAtHome = 0.05f;
  // Taken again as it wags, it is the player's again: the wag is over, and it is held as it lies,
  // rather than keeping a jolt of the wag in the turn that the hand or the stage gives it then.
  const auto wag = std::make_shared<Tween>();
  stage.On(dragger->onDragStarted, [wag] { wag->Complete(); });
  stage.On(dragger->onDragEnded, [&stage, dragger, when, wag] {
    // Whatever the drop set off runs within this frame; what it left is judged at its end.
    stage.WaitAndDoEndOfFrame([&stage, dragger, when, wag] {
      if (!stage.IsPlaying() || !dragger->IsActiveInHierarchy() || !dragger->IsActive()) return;
      // A drag that the stage ended took the drop; only the player's release can be in vain.
      // Nor one that the stage keeps from its slide home, as a drop that it holds until it can.
      if (dragger->IsDragging() || !dragger->WasLetGo() || !dragger->autoResetPositionOnRelease ||
          (dragger->autoResetDuration > 0 && !dragger->IsSlidingHome()))
        return;
      const Vec3 at = dragger->autoResetSpace == Dragger::Space::Local ? dragger->LocalPosition()
                                                                       : dragger->Position();
      if (Distance(at.XY(), dragger->InitialPosition().XY()) < kAtHome || (when && !when())) return;
      *wag = Refuse(dragger);
    });
  });
}

void TakeDropWhenReady(Stage& stage, const Ref<Dragger>& dragger, std::function<bool()> isOver,
                       std::function<bool()> ready, std::function<void()> take) {
  const auto waiting = std::make_shared<RoutineHandle>();
  stage.On(dragger->onDragStarted, [waiting] { waiting->Stop(); });
  stage.On(dragger->onDragEnded, [&stage, dragger, isOver, ready, take, waiting] {
    if (!dragger->WasLetGo() || dragger->WasCutShort() || !stage.IsPlaying() || !isOver()) return;
    if (ready()) return take();
    dragger->CancelResetPositionAnimation(false);
    *waiting = stage.StartRoutine([&stage, dragger, isOver, ready, take]() -> Routine {
      while (stage.IsPlaying() && !ready()) co_await NextFrame();
      if (!stage.IsPlaying() || dragger->IsDragging()) co_return;
      if (isOver()) {
        take();
      } else {
        dragger->ResetPosition();
      }
    });
  });
}

void TakeWhenReady(Stage& stage, const Ref<TriggerEmitter>& place, const Ref<Dragger>& dragger,
                   std::function<bool()> ready, std::function<void()> take) {
  // Taken as it came over, the thing is let go there too: that release takes it no second time.
  const auto taken = std::make_shared<bool>(false);
  stage.On(dragger->onDragStarted, [taken] { *taken = false; });
  const auto once = [taken, take] {
    if (!std::exchange(*taken, true)) take();
  };
  const auto isOver = [place, dragger] {
    const Ref<Collider> here = place->GetObject()->Get<Collider>();
    if (!here) return false;
    for (const Ref<Collider>& there : dragger->GetObject()->GetAllInChildren<Collider>())
      if (here->IsTouching(there)) return true;
    return false;
  };
  stage.On(place->onTriggerEnter2D, [dragger, ready, once](Ref<Collider> other) {
    if (other->IsInside(dragger->GetObject()) && dragger->IsDragging() && ready()) once();
  });
  TakeDropWhenReady(stage, dragger, isOver, ready, once);
}

void DropToGroundWhenLetGo(Stage& stage, const Ref<Dragger>& dragger, float ground) {
  constexpr float kDropSeconds = 0.3f;
  const auto drop = std::make_shared<Tween>();
  // Taken again on its way down, it is the hand's: the drag ends its passing as it begins.
  stage.On(dragger->onDragStarted, [drop] { drop->Kill(); });
  stage.On(dragger->onDragEnded, [&stage, dragger, ground, drop] {
    stage.WaitAndDoEndOfFrame([&stage, dragger, ground, drop] {
      if (!stage.IsPlaying() || !dragger->IsActiveInHierarchy() || !dragger->IsActive()) return;
      // Given up over the HUD, it goes back to where it was taken.
      if (dragger->IsDragging() || dragger->WasGivenUp() || dragger->IsSlidingHome() ||
          IsTweening(dragger->GetObject()))
        return;
      if (dragger->Position().y <= ground) return;
      const Ref<Object> thing = dragger->GetObject();
      Physics::LetPass(thing, true);
      *drop = TweensOf(thing).MoveY(thing, ground, kDropSeconds).SetEase(Ease::InQuad);
      drop->OnComplete([&stage, thing] {
        // The tweens run after the physics: the last move down is seen in the next step.
        stage.StartRoutine([thing]() -> Routine {
          co_await NextFixedStep();
          Physics::LetPass(thing, false);
        });
      });
    });
  });
}

void StirWhenPressed(const Stage& stage, const Ref<Toucher>& toucher, Sound sound,
                     std::function<Tween()> motion, std::function<bool()> when) {
  stage.On(toucher->onPress, [sound, motion, when, stirring = std::make_shared<Tween>()] {
    if (stirring->IsActive() || (when && !when())) return;
    Audio::Play(sound);
    *stirring = motion();
  });
}

}  // namespace pondero
