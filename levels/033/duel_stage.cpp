/*
 * Runs the shared duel: a countdown that ends in a shot, the flight of bullets, and the reactions
 * to swipes and pokes. The tween that turns the watch hand is itself the timer, so killing it
 * calls off the shot.
 */
#include "levels/033/duel_stage.h"

namespace pondero {

void Level33DuelStage::StartCountdown(Tween::Callback fire) {
  Play(levelStartSFX);
  fireCoroutine = RotateBy(watchHand, -360, cowboyFireCountDown)
                      .SetEase(Ease::Linear)
                      .OnComplete(std::move(fire));
}

void Level33DuelStage::LaughWhenPoked(const Ref<Toucher>& toucher, const Ref<Character>& outlaw) {
  On(toucher->onPress, [this, outlaw] { Laugh(outlaw); });
}

void Level33DuelStage::Laugh(const Ref<Character>& outlaw) {
  // A laugh still running blocks the next, so quick pokes do not pile one scale punch on another.
  if (!IsPlaying() || laughter.IsActive()) return;
  Play(maleHappyLaughMockSFX);
  laughter = PunchScale(outlaw, 0.06f, 0.4f, 4);
}

Tween Level33DuelStage::Fly(const Flight& flight, float seconds) {
  flight.bullet->SetPosition(flight.start->Position());
  flight.bullet->Show();
  return Move(flight.bullet, flight.end, seconds);
}

TweenSequence Level33DuelStage::FirePistols(Ref<Character> shooter, Flight backArm,
                                            Flight frontArm) {
  shooter->PlayAnimation("ManShoots2");
  // The bullets leave at 0.15 and 0.35 seconds, and whatever the caller appends starts at 0.4.
  return Sequence()
      .Wait(kDrawSeconds)
      .Call([this, backArm] { Fly(backArm); })
      .Wait(0.2f)
      .Call([this, frontArm] { Fly(frontArm); })
      .Wait(0.05f);
}

void Level33DuelStage::DuckOnSwipe(Ref<Swiper> swiper, Tween::Callback fire) {
  On(swiper->swipeOptions[0].onSwiped, [this, fire] {
    // The countdown must stop first, or it could fire a second shot beside the one set off here.
    StopCountdown();
    DisableInputs();
    whiteCowboy->PlayAnimation("Man2Dodges");
    WaitAndDo(0.25f, fire);
  });
}

Subscription Level33DuelStage::OnEnteredBy(Ref<TriggerEmitter> target, Ref<Object> object,
                                           Tween::Callback listener) {
  return On(target->onTriggerEnter2D, [this, object, listener](Ref<Collider> other) {
    if (IsPlaying() && other && other->GetObject() == object) listener();
  });
}

}  // namespace pondero
