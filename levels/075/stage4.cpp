#include "levels/075/rock_stage.h"

namespace pondero {

// Two spikes guard the path, one up at a time. Tapping the raised one lowers it and raises the
// other; tapping the rock starts and stops the push, so the rock slips past each while it is down.
class Level75Stage4 : public Level75RockStage {
  Ref<Toucher> _spike1Toucher, _spike2Toucher;
  Ref<TriggerEmitter> _spike1TriggerEmitter, _spike2TriggerEmitter;
  // The beam under the road that joins the spikes: it tips towards whichever is down.
  Ref<Object> lever;
  // His plan of the rock waiting between the spikes, gone once he has stopped it.
  OptionalRef<Object> waitDream;
  Sound rockHitSpikeSFX, spikeMoveSFX;
  FIELDS(Level75RockStage, _spike1Toucher, _spike2Toucher, _spike1TriggerEmitter,
         _spike2TriggerEmitter, lever, waitDream, rockHitSpikeSFX, spikeMoveSFX)

  static constexpr float kLowered = -0.85f, kLeverTilt = 12;
  bool _isRockMoving = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ROCK_ANIM_STATE);
    _spike1Toucher->Activate();
    _spike1TriggerEmitter->SetLocalPosition(Vec3(0, 0, 0.1f));
    _spike2Toucher->Deactivate();
    _spike2TriggerEmitter->SetLocalPosition(Vec3(0, kLowered, 0.1f));
  }

  void Setup() override {
    // Heard before the arrival that decides the stage, as that ends what listens after it.
    On(_rockOutOfBoundsTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kRock)) LowerBothSpikes();
    });
    Level75RockStage::Setup();
    On(_spike1Toucher->onPress, [this] { OnAnySpikeTouched(_spike1Toucher, _spike2Toucher); });
    On(_spike2Toucher->onPress, [this] { OnAnySpikeTouched(_spike2Toucher, _spike1Toucher); });
    for (const auto& spike : {_spike1TriggerEmitter, _spike2TriggerEmitter})
      On(spike->onTriggerEnter2D, [this](Ref<Collider> other) {
        if (other->HasTag(kRock)) HitSpike();
      });
    On(_rockToucher->onPress, [this] { OnRockTouched(); });
  }

  // At the flag the road behind him is shown clear, so that he plainly came past no raised spike.
  void LowerBothSpikes() {
    for (const auto& spike : {_spike1Toucher, _spike2Toucher}) {
      spike->Deactivate();
      RegisterTween(LocalMoveY(spike->GetObject()->Child(0), kLowered, 0.25f));
    }
    RegisterTween(LocalRotate(lever, 0, 0.5f));
  }

  void OnAnySpikeTouched(Ref<Toucher> current, Ref<Toucher> other) {
    Play(spikeMoveSFX);
    current->Deactivate();
    other->Show();
    const float tilt = current == _spike1Toucher ? kLeverTilt : -kLeverTilt;
    RegisterTween(LocalRotate(lever, tilt, 0.5f));
    RegisterTween(Sequence()
                      .Append(LocalMoveY(current->GetObject()->Child(0), kLowered, 0.25f))
                      .Append(LocalMoveY(other->GetObject()->Child(0), 0, 0.25f))
                      .OnComplete([current, other] {
                        current->Hide();
                        other->Activate();
                      }));
  }

  void OnRockTouched() {
    if (_isRockMoving) {
      StopRockDragSound();
      _manAnimatorController->PlayAnimation(MAN_IDLE_ROCK_ANIM_STATE);
      StopPushing();
      _isRockMoving = false;
      if (waitDream) waitDream->Hide();
    } else {
      StartPushing();
      _isRockMoving = true;
    }
  }

  void HitSpike() {
    Play(rockHitSpikeSFX);
    StopRockDragSound();
    StopPushing();
    FallBack();
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level75Stage4);

}  // namespace pondero
