#include "levels/060/car_stage.h"

namespace pondero {

// The bridge has cracks, and jellyfish stick in them like plugs. A bomb or a hammer only breaks it,
// and so does driving over it with a crack left.
class Level60Stage1 : public Level60CarStage {
  struct CrackFeature {
    Ref<TriggerEmitter> crackTrigger;
    Ref<Object> stickedJellyFish;
    RECORD_FIELDS(crackTrigger, stickedJellyFish)
  };

  List<CrackFeature> crackList;
  Ref<Toucher> carToucher;
  Ref<Object> carTransform, carTransformWinPoint, carTransformHalfPoint, normalBridge,
      breakingBridge;
  Ref<TriggerEmitter> bridgeTE;
  Ref<TweenAnimation> explotionEffect, hammerEffect;
  Sound bridgeCrashSFX, hitSplatSFX, bombExplosionSFX;
  FIELDS(Level60CarStage, crackList, carToucher, carTransform, carTransformWinPoint,
         carTransformHalfPoint, normalBridge, breakingBridge, bridgeTE, explotionEffect,
         hammerEffect, bridgeCrashSFX, hitSplatSFX, bombExplosionSFX)

  int fixedCracks = 0;
  List<Ref<TweenAnimation>> breakingBridgeAnimations;

  // The bridge that breaks is switched on only at the break, so its pieces are looked for among
  // the hidden too.
  void Prepare() override {
    breakingBridgeAnimations = breakingBridge->GetAllInChildren<TweenAnimation>(Inactive::Include);
  }

  void Setup() override {
    for (const CrackFeature& crack : crackList) {
      OnEnter(crack.crackTrigger, "CustomTag1", [this, crack](Ref<Collider> jellyfish) {
        crack.crackTrigger->Deactivate();
        const Ref<Object> thing = jellyfish->GetInParent<Dragger>()->GetObject();
        thing->Get<Dragger>()->Deactivate();
        Move(thing, crack.stickedJellyFish, 0.2f).OnComplete([this, crack, thing] {
          ++fixedCracks;
          crack.stickedJellyFish->Show();
          Play(hitSplatSFX);
          thing->Hide();
        });
      });
    }
    On(carToucher->onClick, [this] {
      carToucher->Deactivate();
      fixedCracks < crackList.Count() ? AnimateCarForMistake() : AnimateCarForComplete();
    });
    // Once the bridge is bound to break, nothing else is tried on it.
    OnEnter(bridgeTE, "CustomTag2", [this] {
      DisableInputs();
      explotionEffect->Show();
      explotionEffect->Restart();
      Play(bombExplosionSFX);
      WaitAndDo(0.2f, [this] { BreakTheBridge(2); });
    });
    OnEnter(bridgeTE, "CustomTag3", [this](Ref<Collider> hammer) {
      DisableInputs();
      const Ref<Object> thing = hammer->GetInParent<Dragger>()->GetObject();
      Move(thing, hammerEffect, 0.2f).OnComplete([this, thing] {
        thing->Hide();
        hammerEffect->Show();
        hammerEffect->Restart();
        WaitAndDo(0.2f, [this] { BreakTheBridge(3); });
        // Its blows struck, the hammer drops through the broken planks and sinks.
        Sequence()
            .Wait(hammerEffect->GetTween().Duration())
            .Append(MoveY(hammerEffect, -2.1f, 0.5f).SetEase(Ease::InQuad))
            .Join(RotateBy(hammerEffect, 100, 0.5f))
            .Append(FadeAll(hammerEffect, 0, 0.3f));
      });
    });
  }

  void BreakTheBridge(int mistake) {
    carTransform->SetParent(breakingBridge->Child(0));
    breakingBridge->Show();
    normalBridge->Hide();
    for (const auto& animation : breakingBridgeAnimations) animation->Restart();
    Play(bridgeCrashSFX);
    Mistake(mistake, 1);
  }

  void AnimateCarForComplete() {
    RestartCarAccelerationSound();
    Move(carTransform, carTransformWinPoint, 2).SetEase(Ease::Linear);
    Complete(2);
  }

  void AnimateCarForMistake() {
    DisableInputs();
    RestartCarAccelerationSound();
    Move(carTransform, carTransformHalfPoint, 1).SetEase(Ease::Linear).OnComplete([this] {
      StopCarAccelerationSound();
      BreakTheBridge(1);
    });
  }
};

REGISTER_COMPONENT(Level60Stage1);

}  // namespace pondero
