#include "levels/060/car_stage.h"

namespace pondero {

// A boulder blocks the road. Load the small rock into the catapult on the car, drive, and brake:
// the arm swings over and the rock flies on and smashes the boulder. The axe only breaks on it, and
// the car on its own is wrecked.
class Level60Stage3 : public Level60CarStage {
  Ref<Toucher> carToucher;
  Ref<Object> carFrontPivot, carRockHitPoint, normalCar, crashedCar, rockOnCar,
      smallRockThrownPoint, bigRockNormal, bigRockSmashed, axeNormal, brokenAxe, brokenAxeNormal,
      brokenAxeSmashed;
  Ref<Dragger> rockDragger;
  Ref<TriggerEmitter> carRockTE, bigRockTE;
  OptionalRef<Object> catapultArm;
  Sound bombExplosionSFX, shovelBreakSFX, carBrakingSFX, stoneBreakSFX;
  FIELDS(Level60CarStage, carToucher, carFrontPivot, carRockHitPoint, normalCar, crashedCar,
         rockOnCar, smallRockThrownPoint, bigRockNormal, bigRockSmashed, axeNormal, brokenAxe,
         brokenAxeNormal, brokenAxeSmashed, rockDragger, carRockTE, bigRockTE, catapultArm,
         bombExplosionSFX, shovelBreakSFX, carBrakingSFX, stoneBreakSFX)

  bool isCarMoving = false, isRockOnCar = false, isRockSmashed = false;

  void Setup() override {
    On(carToucher->onClick, [this] { isCarMoving ? StopCar() : MoveCar(); });
    OnEnter(carRockTE, "CustomTag1", [this] {
      rockDragger->Deactivate();
      Move(rockDragger, rockOnCar, 0.2f).OnComplete([this] {
        rockOnCar->Show();
        rockDragger->Hide();
        isRockOnCar = true;
      });
    });
    // The axe is bound to break on it: the car stops where it is meanwhile. Once the stage is
    // decided, by the car on the boulder, the axe brought there too is let be.
    OnEnter(bigRockTE, "CustomTag2", [this] {
      if (!IsPlaying()) return;
      DisableInputs();
      if (isCarMoving) {
        isCarMoving = false;
        KillTweens(carToucher);
        StopCarAccelerationSound();
      }
      Move(axeNormal, brokenAxe, 0.2f).OnComplete([this] {
        axeNormal->Hide();
        brokenAxe->Show();
        Play(shovelBreakSFX);
        WaitAndDo(0.3f, [this] {
          ReplaceWith(brokenAxeNormal, brokenAxeSmashed);
          Mistake(0, 1);
        });
      });
    });
  }

  // The car and the point it meets the boulder at share a parent, so local places agree.
  void MoveCar() {
    isCarMoving = true;
    RestartCarAccelerationSound();
    LocalMove(carToucher, carRockHitPoint->LocalPosition(), 1)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
          StopCarAccelerationSound();
          if (isRockSmashed) {
            Complete(1);
            // On past where the boulder stood, and still in sight.
            LocalMoveX(carToucher, 0.85f, 1).SetRelative().SetSpeedBased().SetEase(Ease::Linear);
            return;
          }
          normalCar->Hide();
          crashedCar->Show();
          Play(bombExplosionSFX);
          Mistake(1, 1);
        });
  }

  void StopCar() {
    isCarMoving = false;
    KillTweens(carToucher);
    StopCarAccelerationSound();
    Play(carBrakingSFX);
    LocalRotate(carFrontPivot, Vec3{0, 0, -11}, 0.15f)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo);
    if (isRockOnCar) ThrowRock();
  }

  // The rock flies once: a later brake has nothing left to throw.
  void ThrowRock() {
    isRockOnCar = false;
    KillTweens(rockOnCar);
    // Cocked back along the roof, the arm swings up over its hub onto the stop bar.
    if (catapultArm) LocalRotate(catapultArm, Vec3{0, 0, -105}, 0.2f).SetEase(Ease::OutQuad);
    Move(rockOnCar, smallRockThrownPoint, 0.5f).OnComplete([this] {
      rockOnCar->Hide();
      isRockSmashed = true;
      bigRockNormal->Hide();
      bigRockSmashed->Show();
      Play(stoneBreakSFX);
    });
  }
};

REGISTER_COMPONENT(Level60Stage3);

}  // namespace pondero
