/*
 * Drives the robot one leg at a time and plays its breakdown. Each leg is a single tween kept in
 * _leg, whose callback lets the calling stage start the next, so killing it halts the whole path.
 */
#include "levels/011/robot_stage.h"

namespace pondero {

void Level11RobotStage::DriveTo(const Ref<Object>& place, float facing, float seconds,
                                Tween::Callback onArrival) {
  constexpr float kTurnSeconds = 0.04f;
  _leg = Sequence()
             .Append(Rotate(robotTE, place, kTurnSeconds))
             .Join(ScaleX(robotTE, facing, kTurnSeconds))
             .Append(Move(robotTE, place, seconds).SetEase(Ease::Linear))
             .OnComplete(std::move(onArrival));
}

void Level11RobotStage::StopRobot() {
  _leg.Kill();
  StopVacuumSound();
}

void Level11RobotStage::FinishPath() {
  StopVacuumSound();
  Complete();
}

Routine Level11ExplosiveStage::BreakDown(bool withSparks) {
  // Three flashes and two gaps of 0.15 seconds take 0.75 seconds; without sparks the blast grows
  // at once.
  for (int flash = 0; withSparks && flash < 3; ++flash) {
    if (flash > 0) co_await Delay(0.15f);
    vacumElectricSparks->Show();
    co_await Delay(0.15f);
    vacumElectricSparks->Hide();
  }
  co_await ScaleTo(explosion, explosionRef, 0.2f);
  Play(bombExplosionSFX);
  co_await Delay(0.1f);
  smoke->Show();
  ScaleTo(explosion, 0, 0.1f);
}

}  // namespace pondero
