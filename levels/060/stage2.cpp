/*
 * Setup ties two events together through propellerPlaced: the propeller reaching its trigger sets
 * the flag, and a tap on the car reads it to choose between flying off and crashing. The tap also
 * deactivates the propeller's dragger and the car's own toucher, so the choice is made once and a
 * late drop cannot change it.
 */
#include "levels/060/car_stage.h"

namespace pondero {

// The yellow car is boxed in by the red one. With a propeller it flies off; without, it crashes.
class Level60Stage2 : public Level60CarStage {
  Ref<TriggerEmitter> propellerCorrectPlaceTE;
  Ref<Object> propellerCorrectPlaceTransform, yellowCarCorrectMoving, yellowCarMistakeMovingPoint,
      crashedYellowCar, crashedRedCar;
  Ref<Dragger> propellerDragger;
  Ref<Toucher> yellowCarToucher;
  Sound bombExplosionSFX, popSFX;
  FIELDS(Level60CarStage, propellerCorrectPlaceTE, propellerCorrectPlaceTransform,
         yellowCarCorrectMoving, yellowCarMistakeMovingPoint, crashedYellowCar, crashedRedCar,
         propellerDragger, yellowCarToucher, bombExplosionSFX, popSFX)

  bool propellerPlaced = false;

  void Setup() override {
    OnEnter(propellerCorrectPlaceTE, "CustomTag1", [this](Ref<Collider> propeller) {
      propellerDragger->Deactivate();
      const Ref<Object> thing = propeller->GetInParent<Dragger>()->GetObject();
      Move(thing, propellerCorrectPlaceTransform, 0.2f);
      Rotate(thing, propellerCorrectPlaceTransform->Angles(), 0.2f);
      Play(popSFX);
      // Set as the propeller touches the trigger, not when its 0.2 second glide ends, so a tap on
      // the car during the glide already takes the winning branch.
      propellerPlaced = true;
    });
    On(yellowCarToucher->onClick, [this] {
      propellerDragger->Deactivate();
      yellowCarToucher->Deactivate();
      if (propellerPlaced) {
        yellowCarToucher->Hide();
        propellerDragger->Hide();  // the flying car carries its own
        yellowCarCorrectMoving->Show();
        RestartCarAccelerationSound();
        return Complete(3);
      }
      RestartCarAccelerationSound();
      Move(yellowCarToucher, yellowCarMistakeMovingPoint, 1)
          .SetEase(Ease::Linear)
          .OnComplete([this] {
            StopCarAccelerationSound();
            crashedYellowCar->Show();
            crashedRedCar->Show();
            Play(bombExplosionSFX);
          });
      // Called as the drive starts rather than from its OnComplete; the move is given the same 1,
      // so change the two together.
      Mistake(1, 1);
    });
  }
};

REGISTER_COMPONENT(Level60Stage2);

}  // namespace pondero
