#include "levels/052/fly_stage.h"

namespace pondero {

// Out of the net with it: each touch of the moving fan pushes the fly away. If it reaches the girl
// she runs.
class Level52Stage2 : public Level52FlyStage {
  Ref<TriggerEmitter> girlTE, flyTE, flyCageTE;
  float pushStrength = 0.6f;
  FIELDS(Level52FlyStage, girlTE, flyTE, flyCageTE, pushStrength)

  bool chasing = false;

  void Setup() override {
    Level52FlyStage::Setup();
    OnEnter(girlTE, "CustomTag1", [this] { StartRoutine(GirlRuns()); });
    OnDraggedInto(flyTE, "CustomTag2", [this](Ref<Collider> pusher) { Push(pusher); });
    StartRoutine(WatchTheNet());
  }

  // Out is where it is drawn clear of the net: its touch circle, a finger wide, may still graze
  // the net's box when all that the player sees of it hangs outside.
  Routine WatchTheNet() {
    const Ref<Collider> net = flyCageTE->Get<Collider>();
    while (chasing || !IsClearOf(net->Bounds())) co_await NextFrame();
    Complete(1);
    girlAnimator->PlayAnimation("GirlHappy");
  }

  bool IsClearOf(const Box& net) const {
    for (const Ref<Renderer>& drawn : flyAnimator->GetObject()->GetAllInChildren<Renderer>()) {
      if (drawn->IsActiveAndEnabled() && drawn->Bounds().Overlaps(net)) return false;
    }
    return true;
  }

  void OnChase() override {
    chasing = true;
    girlTE->Deactivate();
  }

  void Push(const Ref<Collider>& pusher) {
    const Vec3 fly = flyToucher->Position();
    const Vec3 away = pusher->Position() - fly;
    const Vec3 direction = away.Length() < 1e-5f ? Vec3() : away.Normalized();
    Move(flyToucher, fly - direction * pushStrength, 0.2f).SetEase(Ease::OutQuart);
  }

  Routine GirlRuns() {
    DisableInputs();
    girlAnimator->PlayAnimation("GirlCries");
    FaceX(girlAnimator, true);
    co_await Move(girlAnimator, chaseRef2, girlChaseDuration);
    Play(girlScreamSFX);
    Mistake(0);
  }
};

REGISTER_COMPONENT(Level52Stage2);

}  // namespace pondero
