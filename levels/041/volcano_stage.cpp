/*
 * Ties a press on the volcano to an optional callback and then the eruption, which counts as a
 * mistake and crushes the dinosaur.
 */
#include "levels/041/volcano_stage.h"

namespace pondero {

void Level41VolcanoStage::ListenToVolcano(Eruption eruption, std::function<void()> before) {
  // On touch down: the mountain needs no second asking.
  On(volcanoToucher->onPress, [this, eruption, before] {
    if (before) before();
    Erupt(eruption);
  });
}

void Level41VolcanoStage::Erupt(Eruption eruption) {
  Mistake(0, 1.5f);
  if (eruption.lavaGrows) lava->SetScale(0);
  lava->Show();
  if (eruption.lavaGrows) ScaleTo(lava, 1, 0.4f);
  bigRock->SetScale(0);
  bigRock->Show();
  ScaleTo(bigRock, 0.5f, 1.2f);
  Play(monsterPanicSFX);
  Play(bombExplosionSFX);
  // The flight takes 1 second and the growth 1.2, so the rock lands while still swelling.
  FollowPath(bigRock, {{-0.3f, 2.5f, 0}, {-0.2f, 0.7f, 0}, eruption.landing}, 1,
             PathType::CatmullRom);
  dinosaur->PlayAnimation("DinosaurCrushed");
}

}  // namespace pondero
