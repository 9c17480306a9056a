#pragma once

#include "levels/kit/hinted_stage.h"

namespace pondero {

// What the stages of this level share: a fuming kettle, and scissors that only make it worse.
class Level152KettleStage : public HintedStage {
 protected:
  static constexpr auto kCable = "CustomTag1", kKettle = "CustomTag2", kElectricBox = "CustomTag3";

  Ref<Dragger> _scissorsDragger;
  Ref<TriggerEmitter> _scissorsTrigger;
  Ref<Object> _scissorsOpen, _smokePivot, _temper, _kettleFire, _electricEffects;
  Sound electricShockSFX, maleReliefSighSFX;
  FIELDS(HintedStage, _scissorsDragger, _scissorsTrigger, _scissorsOpen, _smokePivot, _temper,
         _kettleFire, _electricEffects, electricShockSFX, maleReliefSighSFX)

  void Prepare() override;
  void Setup() override;

  // The smoke stops, and the stage is won.
  void CalmDown();

 private:
  Routine ScissorsCoroutine();

  Tween _smokeTween;
};

// The later stages add a bomb, which is too much for a kettle.
class Level152BombStage : public Level152KettleStage {
 protected:
  Ref<Dragger> _bombDragger;
  Ref<TriggerEmitter> _bombTrigger;
  Ref<Object> _kettle, _blastExplosion, _ash;
  Ref<Toucher> _buttonToucher;
  Sound bombExplosionSFX, boingLongSFX;
  FIELDS(Level152KettleStage, _bombDragger, _bombTrigger, _kettle, _blastExplosion, _ash,
         _buttonToucher, bombExplosionSFX, boingLongSFX)

  void Setup() override;
  Tween Detonate(const Ref<Object>& blast);

 private:
  Routine BombCoroutine();
};

}  // namespace pondero
