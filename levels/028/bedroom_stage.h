#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a man who cannot sleep, and the alarm clock and the bat
// that are no help.
class Level28BedroomStage : public Stage {
 protected:
  static constexpr auto kBat = "CustomTag2";

  Ref<Character> _man;
  Ref<Toucher> _clock, _head;
  Ref<Object> _animatedBat;
  Sound bonkSFX, alarmClockRingSFX, snoringSFX, angryMaleQuiteSFX;
  FIELDS(Stage, _man, _clock, _head, _animatedBat, bonkSFX, alarmClockRingSFX, snoringSFX,
         angryMaleQuiteSFX)

  void Prepare() override { _man->PlayAnimation("ManIdle"); }
  void Setup() override;
  void OnDeactivate() override { _snoring.Stop(); }
  void RingAlarm();
  void KnockOut(Ref<TriggerEmitter> reached, Ref<Object> bat);
  // Returns how long he takes to drop off.
  float FallAsleep();
  // Each thing but `except` that is let go where nothing takes it wags as it slides home.
  void RefuseDropsInVain(const Ref<Dragger>& except = {});

 private:
  SoundHandle _snoring;
};

}  // namespace pondero
