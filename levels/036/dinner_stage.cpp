/*
 * Shared moves of the dinner stages. Fork touches and bottles let go over the plate reach a stage
 * through its listener, which answers by starting a dip, pour or trip to the mouth. The last two
 * end in one helper that levels the thing and sends it home.
 */
#include "levels/036/dinner_stage.h"

namespace pondero {

bool Level36DinnerStage::IsDraggerOverTrigger(const Ref<Dragger>& dragger,
                                              const Ref<TriggerEmitter>& trigger) {
  // Only the dragger's own position counts, so a bottle whose edge alone overlaps the plate
  // misses.
  return trigger->Get<Collider>()->OverlapPoint(dragger->Position());
}

void Level36DinnerStage::OnForkIn(const Ref<TriggerEmitter>& target,
                                  std::function<void()> listener) {
  On(target->onTriggerEnter2D, [this, listener](Ref<Collider> other) {
    // A fork moved by a tween can cross the trigger too, so it must still be held.
    if (other->GetObject() == forkTip && forkDragger->IsDragging()) listener();
  });
}

void Level36DinnerStage::OnSauceOverPlate(std::function<void(Ref<Dragger>, Ref<Sprite>)> listener) {
  const auto watch = [&](Ref<Dragger> bottle, Ref<Sprite> splash) {
    // The handler outlives this call, so it copies bottle, splash and listener.
    On(bottle->onDragEnded, [=, this] {
      if (!IsDraggerOverTrigger(bottle, plate)) return;
      plate->Deactivate();
      listener(bottle, splash);
      Mistake(2, 0.75f);
    });
  };
  watch(ketchupDragger, ketchupSplash);
  watch(mayoDragger, mayoSplash);
}

Tween Level36DinnerStage::DipFork(float secondsEachWay, Tween::Callback atBottom) {
  return Sequence()
      .Append(Rotate(forkDragger, 60, secondsEachWay))
      .Call(std::move(atBottom))
      .Append(Rotate(forkDragger, 0, secondsEachWay));
}

void Level36DinnerStage::PourSauce(Ref<Dragger> bottle, const Ref<Sprite>& splash,
                                   const Ref<Object>& place, Return when,
                                   Tween::Callback onPoured) {
  // A trip home already under way would fight the move to the pouring place.
  bottle->CancelResetPositionAnimation();
  RightAndReturn(Sequence()
                     .Append(Move(bottle, place, 0.5f))
                     .Join(Rotate(bottle, 130, 0.5f))
                     .Append(Fade(splash, 1, 0.5f))
                     .Call(std::move(onPoured)),
                 bottle, when);
}

void Level36DinnerStage::ForkToMouth(const Ref<Object>& mouth, Return when) {
  forkDragger->CancelDrag();
  man->PlayAnimation("ZururAngry");
  RightAndReturn(Sequence()
                     .Append(Move(forkDragger, mouth->Position() - Vec3{0, 0.5f}, 0.5f))
                     .Join(Rotate(forkDragger, -100, 0.5f))
                     .Append(Shake(forkDragger, 0.5f, 0.1f)),
                 forkDragger, when);
  Mistake(1, 0.75f);
}

void Level36DinnerStage::Growl() {
  Play(bearAngrySFX);
  man->PlayAnimation("ZururAngry");
}

// Return decides whether the reset is queued before or after the half-second levelling: a pour
// takes 0.5 s to move and 0.5 s to fade in, so the bottle leaves at 1 s or 1.5 s.
void Level36DinnerStage::RightAndReturn(TweenSequence sequence, Ref<Dragger> thing, Return when) {
  const auto goHome = [thing] { thing->ResetPosition(); };
  if (when == Return::WhileRighting) sequence.Call(goHome);
  sequence.Append(Rotate(thing, 0, 0.5f));
  if (when == Return::Afterwards) sequence.Call(goHome);
}

}  // namespace pondero
