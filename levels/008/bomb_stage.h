#pragma once

#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a ticking bomb, and the manual that says what to do about
// it.
class Level8BombStage : public Stage {
 protected:
  static constexpr int kFullCounter = 99;

  Ref<Toucher> bookSwiper;  // its children are the pages
  Ref<WorldText> bombCounterText;
  List<Ref<TriggerEmitter>> cableTES;
  Ref<Object> bomb, explosion, explosionRef;
  int currentBookPage = 0;
  Sound bombExplosionSFX, bookPageTurnSFX;
  FIELDS(Stage, bookSwiper, bombCounterText, cableTES, bomb, explosion, explosionRef,
         currentBookPage, bombExplosionSFX, bookPageTurnSFX)

  void Prepare() override;

  void TurnPage();
  void ShowCounter(int seconds);
  // Explodes when it runs out. It stands still once the stage is won or lost.
  Routine CountDown();
  void Explode();
  // Takes the bottle over the bomb and tips it.
  TweenSequence Tip(const Ref<Dragger>& bottle, const Ref<Object>& pose);

  static void ShowCut(const Ref<Object>& wire);
};

}  // namespace pondero
