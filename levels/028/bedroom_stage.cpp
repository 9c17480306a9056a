/*
 * Holds the reactions that the bedroom stages share. The alarm and the bat both end in mistake 2,
 * while FallAsleep keeps the handle of the snoring so that OnDeactivate can stop it. A stage with
 * its own Setup must call this one too, or patting the head does nothing.
 */
#include "levels/028/bedroom_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

// Patted, he only tosses and grumbles: what keeps him awake is still there.
void Level28BedroomStage::Setup() {
  StirWhenPressed(
      *this, _head, angryMaleQuiteSFX,
      [this] { return ShakeRotation(_man, 0.5f, 4, {.vibrato = 8}); },
      [this] { return IsPlaying(); });
}

void Level28BedroomStage::RingAlarm() {
  Play(alarmClockRingSFX);
  Shake(_clock, 0.15f, 0.06f, {.vibrato = 35, .fadeOut = false})
      .SetEase(Ease::Linear)
      .SetLoops(kForever);
  _man->PlayAnimation("ManSurprised");
  Mistake(2, 1);
}

void Level28BedroomStage::KnockOut(Ref<TriggerEmitter> reached, Ref<Object> bat) {
  // The blow lands 0.8 seconds later, so the trigger goes now, before anything else can enter it.
  reached->Deactivate();
  ReplaceWith(bat, _animatedBat);
  WaitAndDo(0.8f, [this] {
    Play(bonkSFX);
    _man->PlayAnimation("ManGetsHit");
  });
  Mistake(2, 1);
}

float Level28BedroomStage::FallAsleep() {
  _snoring = Play(snoringSFX);
  return _man->PlayAnimationAndGetLength("ManSleeps");
}

void Level28BedroomStage::RefuseDropsInVain(const Ref<Dragger>& except) {
  for (const Ref<Dragger>& thing : GetAllInChildren<Dragger>(Inactive::Include)) {
    if (thing != except) RefuseWhenDroppedInVain(*this, thing);
  }
}

}  // namespace pondero
