/*
 * Judges a cookie the moment it is dragged into Zurur's trigger: the one the derived stage named
 * starts that stage's winning routine, any other is put in his hold target and counts as a
 * mistake. Trigger and cookie are both switched off before the choice, so that the outcome plays
 * out for one cookie.
 */
#include "levels/151/feeding_stage.h"

namespace pondero {

void Level151FeedingStage::WaitForCookie(const Ref<Dragger>& bigCookie) {
  On(_zururTrigger->onTriggerEnter2D, [=, this](const Ref<Collider>& other) {
    if (!IsDragged(other)) return;
    const auto cookie = other->GetInParent<Dragger>();
    CancelHint();
    _zururTrigger->Deactivate();
    cookie->Deactivate();
    if (cookie == bigCookie) {
      StartRoutine(CorrectCookieCoroutine());
    } else {
      OnWrongCookieGiven(cookie);
    }
  });
  RestartHintOnDrag({_smallCookieDragger1, _smallCookieDragger2, _smallCookieDragger3});
  RestartHint();
}

Routine Level151FeedingStage::Eat(Ref<Dragger> cookie, std::string state) {
  DisableInputs();
  co_await Move(cookie, _cookieEatTarget, 0.3f).SetEase(Ease::InQuad);
  cookie->SetParent(_cookieEatTarget);
  _bigCookieEaten->SetParent(_cookieEatTarget);
  const float length = _zururAnimator->PlayAnimationAndGetLength(state);
  // The swap falls inside the animation: in a clip of 2 seconds the cookie turns into the eaten
  // one at 0.6, and the routine ends with the clip at 2.
  co_await Delay(0.3f * length);
  Play(chompCartoonEatSFX);
  ReplaceWith(cookie, _bigCookieEaten, true);
  co_await Delay(0.7f * length);
}

void Level151FeedingStage::OnWrongCookieGiven(const Ref<Dragger>& cookie) {
  cookie->SetParent(_cookieHoldTarget);
  cookie->SetLocalPosition({});
  cookie->SetLocalAngle(0);
  Play(angryMaleQuiteSFX);
  Mistake(1, _zururAnimator->PlayAnimationAndGetLength("ZururAngry"));
}

}  // namespace pondero
