#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a snoring man, and the bomb and the bat that are never the
// way to wake him.
class Level2SleeperStage : public Stage {
 protected:
  static constexpr auto kBomb = "CustomTag1", kGoodThing = "CustomTag2", kBat = "CustomTag3";

  struct Gags {
    float batTurnSeconds = 0.25f;
    bool burnsWithTheBang = false;  // or else when the smoke has cleared
  };

  Ref<Character> character;
  Ref<TriggerEmitter> humanTE;
  Ref<Dragger> bombDragger, baseballBatDragger;
  Ref<Object> explosion, explosionRef1, bat, batStartRef, batHitRef1, batHitRef2, bombStartRef;
  Sound snoringSFX, bombExplosionSFX, bonkSFX;
  FIELDS(Stage, character, humanTE, bombDragger, baseballBatDragger, explosion, explosionRef1, bat,
         batStartRef, batHitRef1, batHitRef2, bombStartRef, snoringSFX, bombExplosionSFX, bonkSFX)

  void StartSleeping(Gags gags);
  void Wake(std::string_view state, const Sound& sound);
  // Winds up at `place`, strikes, and goes home.
  TweenSequence Swing(const Ref<Object>& place, float turnSeconds, Tween::Callback onHit);

 private:
  void Explode(bool burnsWithTheBang);
  void Bonk(float turnSeconds);

  SoundHandle _snoringSound;
};

}  // namespace pondero
