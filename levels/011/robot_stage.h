#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a humming robot vacuum that drives from place to place.
class Level11RobotStage : public Stage {
 protected:
  Ref<TriggerEmitter> robotTE;
  Ref<Object> smoke;
  Sound vacuumLoopSFX;
  FIELDS(Stage, robotTE, smoke, vacuumLoopSFX)

  static constexpr float kFacingLeft = -1, kFacingRight = 1;

  void StartVacuumSound() { _vacuumSound = Play(vacuumLoopSFX); }
  void StopVacuumSound() { _vacuumSound.Stop(); }
  // One leg of the robot's path.
  void DriveTo(const Ref<Object>& place, float facing, float seconds, Tween::Callback onArrival);
  void StopRobot();
  void FinishPath();

  void OnDeactivate() override { StopRobot(); }

 private:
  SoundHandle _vacuumSound;
  Tween _leg;
};

// A stage in which the robot can blow up.
class Level11ExplosiveStage : public Level11RobotStage {
 protected:
  Ref<Object> explosion, explosionRef, vacumElectricSparks;
  Sound bombExplosionSFX;
  FIELDS(Level11RobotStage, explosion, explosionRef, vacumElectricSparks, bombExplosionSFX)

  Routine BreakDown(bool withSparks);
};

}  // namespace pondero
