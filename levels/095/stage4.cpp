#include "levels/095/laptop_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The laptop is dead. The wrench opens the car, whose battery jumps out; the lightning charges
// the battery, and the charged battery in the laptop's battery place brings it back. The plug, or
// the wrench on the laptop, blows it up.
class Level95Stage4 : public Level95LaptopStage {
  static constexpr auto QUILL_IDLE_ANIM_STATE = "DrQuillIdle4",
                        QUILL_HAPPY_ANIM_STATE = "DrQuillHappy2",
                        QUILL_EXPLOSION_ANIM_STATE = "DrQuillExplosion";

  Ref<Character> quillAnimatorController;
  Ref<Object> laptopClose, laptopOpen, wrench, carCover, battery, lightning, idea, clampsOnBattery;
  Ref<Object> electricBatteryEffect, electricPowerSupplyEffect, explosionEffect;
  Ref<Dragger> wrenchDragger, batteryDragger;
  Ref<Toucher> batteryPlugToucher;
  Ref<TriggerEmitter> carTriggerEmitter, lightningTriggerEmitter, batteryTriggerEmitter,
      laptopTriggerEmitter, batteryPlugTriggerEmitter;
  Sound stageStartSFX, batteryRemoveSFX, batteryChargeSFX, laptopOpenSFX, laptopExplosionSFX,
      quillHappySFX;
  FIELDS(Level95LaptopStage, quillAnimatorController, laptopClose, laptopOpen, wrench, carCover,
         battery, lightning, idea, clampsOnBattery, electricBatteryEffect,
         electricPowerSupplyEffect, explosionEffect, wrenchDragger, batteryDragger,
         batteryPlugToucher, carTriggerEmitter, lightningTriggerEmitter, batteryTriggerEmitter,
         laptopTriggerEmitter, batteryPlugTriggerEmitter, stageStartSFX, batteryRemoveSFX,
         batteryChargeSFX, laptopOpenSFX, laptopExplosionSFX, quillHappySFX)

  bool _isCarOpened = false, _isBatteryCharged = false, _isBatteryPlaced = false,
       _isMistakeTriggered = false;
  RoutineHandle _lightningCoroutine;
  Vec3 _wrenchRestAngles;

  void Prepare() override {
    quillAnimatorController->PlayAnimation(QUILL_IDLE_ANIM_STATE);
    for (const auto& thing :
         {battery, electricBatteryEffect, electricPowerSupplyEffect, explosionEffect})
      thing->Hide();
    batteryDragger->Deactivate();
  }

  void Setup() override {
    Play(stageStartSFX);
    _wrenchRestAngles = wrench->LocalAngles();
    _isCarOpened = _isBatteryCharged = _isBatteryPlaced = _isMistakeTriggered = false;
    On(batteryPlugToucher->onClick, [this] { OnBatteryPlugClicked(); });
    On(carTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnCarTriggerEnter(other); });
    On(lightningTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnLightningTriggerEnter(other); });
    On(batteryTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnBatteryTriggerEnter(other); });
    On(laptopTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnWrenchOnly(other); });
    On(batteryPlugTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnWrenchOnly(other); });
    _lightningCoroutine = StartRoutine(LightningAnimationCoroutine());
    RefuseWhenDroppedInVain(*this, wrenchDragger);
    // The car's bonnet does not open by hand.
    On(carTriggerEmitter->GetObject()->Get<Toucher>()->onPress, [this] {
      if (!_isCarOpened && !_isMistakeTriggered) Refuse(carTriggerEmitter->GetObject());
    });
  }

  Routine LightningAnimationCoroutine() {
    for (;;) {
      lightning->Show();
      co_await Delay(0.2f);
      lightning->Hide();
      co_await Delay(Random::Range(0.5f, 1.5f));
    }
  }

  bool IsWrench(const Ref<Collider>& other) const { return other == ColliderOf(wrenchDragger); }
  bool IsBattery(const Ref<Collider>& other) const { return other == ColliderOf(batteryDragger); }

  void OnCarTriggerEnter(const Ref<Collider>& other) {
    if (_isMistakeTriggered || _isCarOpened || !IsWrench(other)) return;
    _isCarOpened = true;
    StartRoutine(OpenCarCoverCoroutine());
  }

  Routine OpenCarCoverCoroutine() {
    const Guid block = DisableInputs();
    wrenchDragger->Deactivate();
    // Its jaw goes onto the nut that holds the bonnet down.
    LocalMove(wrench, Vec3{1.76f, -1.69f, 0}, 0.5f).SetEase(Ease::OutQuad);
    Rotate(wrench, Vec3{0, 0, -35}, 0.5f).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);

    carCover->Show();
    wrenchDragger->ResetPosition(true, true);
    // Home again it lies as it lay, not at the angle that turned the bonnet's bolt.
    LocalRotate(wrench, _wrenchRestAngles, 0.5f);
    Play(batteryRemoveSFX);
    battery->Show();
    ScaleTo(battery, 0.45f, 0.3f).From(0.0f).SetEase(Ease::OutBack);
    Jump(battery, Vec3{0, -2, 0}, 1, 1, 1).SetEase(Ease::OutQuad);
    co_await Delay(1);

    batteryDragger->Activate();
    wrenchDragger->Activate();
    EnableInputs(block);
  }

  void OnLightningTriggerEnter(const Ref<Collider>& other) {
    if (_isMistakeTriggered || _isBatteryCharged || !IsBattery(other)) return;
    _isBatteryCharged = true;
    StartRoutine(ChargeBatteryCoroutine());
  }

  Routine ChargeBatteryCoroutine() {
    batteryDragger->Deactivate();
    LocalMove(battery, Vec3{1.165f, 0.95f, -0.1f}, 0.5f).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);

    Play(batteryChargeSFX);
    electricBatteryEffect->Show();
    ScaleTo(electricBatteryEffect, 1, 0.5f).From(0.0f).SetEase(Ease::OutBack);
    Shake(battery, 1, 0.1f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    co_await Delay(1);

    batteryDragger->Activate();
  }

  void OnBatteryTriggerEnter(const Ref<Collider>& other) {
    if (_isMistakeTriggered) return;
    if (IsWrench(other)) {
      _isMistakeTriggered = true;
      WrenchOnWrongPlaceCoroutine();
    } else if (IsBattery(other) && _isBatteryCharged && !_isBatteryPlaced) {
      _isBatteryPlaced = true;
      StartRoutine(PlaceBatteryInLaptopCoroutine());
    }
  }

  void OnWrenchOnly(const Ref<Collider>& other) {
    if (_isMistakeTriggered || !IsWrench(other)) return;
    _isMistakeTriggered = true;
    WrenchOnWrongPlaceCoroutine();
  }

  void OnBatteryPlugClicked() {
    if (_isMistakeTriggered) return;
    _isMistakeTriggered = true;
    BatteryPlugExplosionCoroutine();
  }

  void WrenchOnWrongPlaceCoroutine() { BlowUp(false); }
  void BatteryPlugExplosionCoroutine() { BlowUp(true); }

  void BlowUp(bool byThePlug) {
    DisableInputs();
    if (byThePlug) batteryPlugToucher->Deactivate();
    wrenchDragger->Deactivate();
    batteryDragger->Deactivate();
    Explode(explosionEffect, 0.45f, laptopExplosionSFX);
    quillAnimatorController->PlayAnimation(QUILL_EXPLOSION_ANIM_STATE);
    Mistake(0, 1.5f);
  }

  Routine PlaceBatteryInLaptopCoroutine() {
    DisableInputs();
    if (_lightningCoroutine) _lightningCoroutine.Stop();
    _lightningCoroutine = {};
    lightning->Hide();
    batteryDragger->Deactivate();
    // Beside the clamps rather than heaped over them, and clear of the tower's leg; there the clips
    // bite on its posts.
    LocalMove(battery, Vec3{0.42f, -1.52f, 0}, 0.5f).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);
    batteryTriggerEmitter->GetObject()->Hide();
    clampsOnBattery->Show();
    // Its charge has gone into the laptop; the car's bonnet stays up over the bay it came out of.
    ScaleTo(electricBatteryEffect, 0, 0.3f);

    Play(laptopOpenSFX);
    electricPowerSupplyEffect->Show();
    ScaleTo(electricPowerSupplyEffect, 1, 0.3f).SetEase(Ease::OutBack);
    // The laptop takes the charge, and the sparks over the clamps die down.
    Sequence().Wait(0.5f).Append(ScaleTo(electricPowerSupplyEffect, 0, 0.4f));
    laptopClose->Hide();
    laptopOpen->Show();
    // What he thought of is done: the battery charged and in the clamps.
    idea->Hide();
    Play(quillHappySFX);
    quillAnimatorController->PlayAnimation(QUILL_HAPPY_ANIM_STATE);
    Complete(1);
  }
};

REGISTER_COMPONENT(Level95Stage4);

}  // namespace pondero
