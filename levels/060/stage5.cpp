#include <algorithm>

#include "levels/060/car_stage.h"

namespace pondero {

// Up the hill only with the engine revved: hold the car for five seconds before letting go.
// The bomb and the magnet have no business near it.
class Level60Stage5 : public Level60CarStage {
  Ref<Toucher> carToucher;
  Ref<Object> carTransformParent, carSuccess, carSmokeEffect, explosionEffect, electricityEffect;
  Ref<TriggerEmitter> carTE;
  // The rev meter over the car, gone once the car is away; its needle turned left at idle sweeps
  // right as the engine is held revving.
  OptionalRef<Object> revMeter, revNeedle;
  float needleSwing = 65;
  Sound carRevLoopSFX, slideDownFastSFX, bombExplosionSFX, robotFailureSFX;
  FIELDS(Level60CarStage, carToucher, carTransformParent, carSuccess, carSmokeEffect,
         explosionEffect, electricityEffect, carTE, revMeter, revNeedle, needleSwing, carRevLoopSFX,
         slideDownFastSFX, bombExplosionSFX, robotFailureSFX)

  bool carPressed = false, carCanPass = false;
  float passedTime = 0;
  SoundHandle _carRevSound;

  void Setup() override {
    ShowRevs();
    On(carToucher->onPress, [this] {
      carPressed = true;
      carSmokeEffect->Show();
      _carRevSound = Audio::PlayLooping(carRevLoopSFX);
      Shake(carTransformParent, 1, 0.01f, {.vibrato = 20, .randomness = 90, .fadeOut = false})
          .SetEase(Ease::Linear)
          .SetLoops(kForever);
    });
    On(carToucher->onRelease, [this] {
      carPressed = false;
      carSmokeEffect->Hide();
      KillTweens(carTransformParent);
      StopSound(_carRevSound);
      // Cut short, as the game lost the focus, the engine dies down and nobody let go: the player
      // holds it again from the start.
      if (carToucher->WasCutShort()) {
        passedTime = 0;
        carCanPass = false;
        ShowRevs();
        return;
      }
      carToucher->Deactivate();
      carCanPass ? SucceedCar() : DropCar();
    });
    On(carTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      const bool bomb = other->HasTag("CustomTag1");
      if (!bomb && !other->HasTag("CustomTag2")) return;
      other->GetObject()->Hide();
      (bomb ? explosionEffect : electricityEffect)->Show();
      Play(bomb ? bombExplosionSFX : robotFailureSFX);
      Mistake(0, 1);
    });
  }

  void Update() override {
    if (!carPressed) return;
    passedTime += Time::Delta();
    if (passedTime >= 5) carCanPass = true;
    ShowRevs();
  }

  void ShowRevs() {
    if (revNeedle) revNeedle->SetLocalAngle(needleSwing * (1 - 2 * std::min(passedTime / 5, 1.0f)));
  }

  void SucceedCar() {
    RestartCarAccelerationSound();
    ReplaceWith(carToucher, carSuccess);
    if (revMeter) revMeter->Hide();
    Complete(2.5f);
  }

  // Short of the revs it rolls a little way up, and back down; nothing else is tried meanwhile.
  void DropCar() {
    DisableInputs();
    Sequence()
        .Append(LocalMoveX(carToucher, passedTime / 5 * 5, 1).SetSpeedBased())
        .Call([this] {
          Play(slideDownFastSFX);
          Mistake(0, 1);
        })
        .Append(LocalMoveX(carToucher, -10, 1).SetSpeedBased().SetEase(Ease::InQuad));
  }
};

REGISTER_COMPONENT(Level60Stage5);

}  // namespace pondero
