#include "levels/060/car_stage.h"

namespace pondero {

// Half a tank does not get the car there: fill it to the brim at the pump first.
class Level60Stage4 : public Level60CarStage {
  Ref<TriggerEmitter> gasStationTE;
  Ref<Toucher> carToucher;
  Ref<Sprite> fuelTankSpriteRenderer;
  // The gauge's needle: upright at half a tank, turned right to full, left to empty.
  OptionalRef<Object> fuelNeedle;
  // The gauge's bubble as a whole, put away once the car is at the flag.
  OptionalRef<Object> fuelGauge;
  float totalFillingTime = 1, carTotalDistance = 5, needleSwing = 80;
  Sound carStallSFX, waterSpillSFX, fuelFillSFX;
  FIELDS(Level60CarStage, gasStationTE, carToucher, fuelTankSpriteRenderer, fuelNeedle, fuelGauge,
         totalFillingTime, carTotalDistance, needleSwing, carStallSFX, waterSpillSFX, fuelFillSFX)

  float filledTime = 0;
  bool isFilling = false, isFull = false;

  float Fill() const { return 0.5f + 0.5f * filledTime / totalFillingTime; }
  // The part of the tank that shows empty: 0 when full, 1 when dry.
  void SetClipUvUp(float clip) {
    fuelTankSpriteRenderer->fill = 1 - clip;
    if (fuelNeedle) fuelNeedle->SetLocalAngle(needleSwing * (2 * clip - 1));
  }

  void Setup() override {
    OnEnter(gasStationTE, "CustomTag1", [this] {
      if (isFull) return;
      isFilling = true;
      Play(waterSpillSFX);
    });
    On(gasStationTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag("CustomTag1")) isFilling = false;
    });
    On(carToucher->onClick, [this] { Drive(); });
    SetClipUvUp(0.5f);
  }

  void Update() override {
    if (!isFilling) return;
    filledTime += Time::Delta();
    if (filledTime >= totalFillingTime) {
      isFilling = false;
      isFull = true;
      filledTime = totalFillingTime;
      Play(fuelFillSFX);
    }
    SetClipUvUp(1 - Fill());
  }

  void Drive() {
    const bool full = isFull;
    RestartCarAccelerationSound();
    if (full) {
      LocalMoveX(carToucher, carTotalDistance, 2).SetRelative().OnComplete([this] {
        if (fuelGauge) fuelGauge->Hide();
      });
      TweenValue(0, 1, 2, [this](float clip) { SetClipUvUp(clip); });
      return Complete(2.5f);
    }
    const float distance = carTotalDistance * Fill();
    const float seconds = 2 * distance / carTotalDistance;
    LocalMoveX(carToucher, distance, seconds).SetRelative().OnComplete([this] {
      StopCarAccelerationSound();
      Play(carStallSFX);
    });
    TweenValue(1 - Fill(), 1, seconds, [this](float clip) { SetClipUvUp(clip); });
    Mistake(0, seconds + 0.5f);
  }
};

REGISTER_COMPONENT(Level60Stage4);

}  // namespace pondero
