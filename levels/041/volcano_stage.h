#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages by the volcano share: pressed, it erupts and a big rock lands on the dinosaur.
class Level41VolcanoStage : public Stage {
 protected:
  Ref<Character> dinosaur;
  Ref<Toucher> volcanoToucher;
  Ref<Object> lava, bigRock;
  Sound monsterPanicSFX, bombExplosionSFX;
  FIELDS(Stage, dinosaur, volcanoToucher, lava, bigRock, monsterPanicSFX, bombExplosionSFX)

  struct Eruption {
    Vec3 landing;            // where the rock comes down on the dinosaur
    bool lavaGrows = false;  // or else it is there at once
  };

  // Listens to the volcano; `before` runs first on a press.
  void ListenToVolcano(Eruption eruption, std::function<void()> before = {});

 private:
  void Erupt(Eruption eruption);
};

}  // namespace pondero
