#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The first two stages play against the tide: the water climbs from where it stands to its target
// over `waterRiseDuration`, and reaching the top loses the stage.
class Level74RisingWaterStage : public Stage {
 protected:
  Ref<Object> waterObject, waterTarget;
  float waterRiseDuration = 15;
  FIELDS(Stage, waterObject, waterTarget, waterRiseDuration)

  RoutineHandle _waterRiseRoutine;

  void StartWaterRiseSequence() {
    if (waterObject && waterTarget)
      _waterRiseRoutine = RegisterRoutine(StartRoutine(WaterRiseRoutine()));
  }
  void StopWaterRise() { _waterRiseRoutine.Stop(); }
  virtual void OnWaterAtTop() = 0;

 private:
  Routine WaterRiseRoutine() {
    const Vec3 start = waterObject->Position(), end = waterTarget->Position();
    for (float elapsed = 0; elapsed < waterRiseDuration;) {
      elapsed += Time::Delta();
      waterObject->SetPosition(Lerp(start, end, std::clamp(elapsed / waterRiseDuration, 0.f, 1.f)));
      co_await NextFrame();
    }
    waterObject->SetPosition(end);
    OnWaterAtTop();
  }
};

// The angle between two poses turned about z, in degrees, the short way round.
inline float AngleBetween(const Ref<Object>& a, const Ref<Object>& b) {
  const float turn = std::fmod(std::abs(a->Angle() - b->Angle()), 360.f);
  return std::min(turn, 360 - turn);
}

}  // namespace pondero
