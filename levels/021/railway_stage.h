#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a train that sets off when the time is up.
class Level21RailwayStage : public Stage {
 protected:
  Ref<Object> _trainTarget;
  Sound trainHornSFX, cartoonBearAngryMaleSFX, maleWorriedScaredSFX, angryMaleQuiteSFX;
  FIELDS(Stage, _trainTarget, trainHornSFX, cartoonBearAngryMaleSFX, maleWorriedScaredSFX,
         angryMaleQuiteSFX)

  float _timer = 0, _targetTime = 10;
  bool _timeUp = false, _stopTime = false;

  virtual void OnTimeUp() = 0;

  Tween MoveTo(const Ref<Object>& object, const Ref<Object>& target, float seconds);
  void Spin(const Ref<Object>& object, float secondsPerTurn, float degrees = -360);
  void Attack(const Ref<Character>& bear, const Ref<Object>& target);
  // A tap on a tied man gets a wriggle and a whimper from him, and the rope holds: hands alone
  // undo nothing here.
  void Wriggle(const Ref<Object>& man, const Sound& voice);
  // Each thing of the stage that is let go where nothing takes it wags as it slides home, while
  // `when` holds for it.
  void RefuseDropsInVain(std::function<bool(const Ref<Dragger>&)> when = {});

 private:
  void Update() override;

  Tween _wriggle;
};

}  // namespace pondero
