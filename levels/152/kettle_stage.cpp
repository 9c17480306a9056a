/*
 * Runs the fuming kettle and the wrong answers that go with it: scissors on the cable, and in the
 * bomb stages a bomb on the kettle, each play their effects and end in a mistake. Derived stages
 * call CalmDown for the win.
 */
#include "levels/152/kettle_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

void Level152KettleStage::Prepare() {
  // The change is relative and runs back and forth without end, so smoke at scale 1 swells to 1.2
  // and shrinks again until CalmDown kills the tween.
  _smokeTween = ScaleTo(_smokePivot, 0.2f, 1).SetRelative().SetLoops(kForever, LoopType::Yoyo);
}

void Level152KettleStage::Setup() {
  OnTouches(_scissorsTrigger, kCable, [this] { return ScissorsCoroutine(); });
  RefuseWhenDroppedInVain(*this, _scissorsDragger);
  RestartHintOnDrag({_scissorsDragger});
  RestartHint();
}

void Level152KettleStage::CalmDown() {
  CancelHint();
  _smokeTween.Kill();
  _smokePivot->Hide();
  _temper->Hide();
  Play(maleReliefSighSFX);
  Complete(0.5f);
}

Routine Level152KettleStage::ScissorsCoroutine() {
  co_await Snip(_scissorsDragger, _scissorsOpen);
  Play(electricShockSFX);
  _electricEffects->Show();
  co_await GrowIn(_kettleFire, 0.3f);
  Mistake(0, 0.5f);
}

void Level152BombStage::Setup() {
  // This override hides the base version, so without the call the scissors would do nothing.
  Level152KettleStage::Setup();
  OnTouches(_bombTrigger, kKettle, [this] { return BombCoroutine(); });
  RefuseWhenDroppedInVain(*this, _bombDragger);
  RestartHintOnDrag({_bombDragger});
  // The broken button only springs about on its coil when pressed.
  On(_buttonToucher->onPress, [this] {
    Play(boingLongSFX);
    ShakeRotation(_buttonToucher, 0.4f, 20);
  });
}

Tween Level152BombStage::Detonate(const Ref<Object>& blast) {
  _bombDragger->Hide();
  Play(bombExplosionSFX);
  return GrowIn(blast, 0.5f);
}

Routine Level152BombStage::BombCoroutine() {
  co_await Detonate(_blastExplosion);
  ScaleTo(_kettle, 0, 0.2f);
  co_await GrowIn(_ash, 0.2f, Ease::OutQuad);
  Mistake(1, 0.5f);
}

}  // namespace pondero
