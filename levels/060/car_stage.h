#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the car stages share: the engine's sound, which each drive starts afresh.
class Level60CarStage : public Stage {
 protected:
  Sound carAccelerationSFX;
  FIELDS(Stage, carAccelerationSFX)

  SoundHandle _carAccelerationSound;

  void RestartCarAccelerationSound() {
    StopCarAccelerationSound();
    _carAccelerationSound = Play(carAccelerationSFX);
  }
  void StopCarAccelerationSound() { StopSound(_carAccelerationSound); }

  static void StopSound(SoundHandle& handle) {
    if (handle.IsPlaying()) handle.Stop();
    handle = {};
  }
};

}  // namespace pondero
