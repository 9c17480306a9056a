#pragma once

#include "levels/kit/hinted_stage.h"

namespace pondero {

// What the first two stages share: Zurur takes any cookie that is brought to him, and is cross
// unless it is the big one.
class Level151FeedingStage : public HintedStage {
 protected:
  Ref<Character> _zururAnimator;
  Ref<TriggerEmitter> _zururTrigger;
  Ref<Dragger> _smallCookieDragger1, _smallCookieDragger2, _smallCookieDragger3;
  Ref<Object> _cookieHoldTarget, _cookieEatTarget, _bigCookieEaten;
  Sound chompCartoonEatSFX, angryMaleQuiteSFX;
  FIELDS(HintedStage, _zururAnimator, _zururTrigger, _smallCookieDragger1, _smallCookieDragger2,
         _smallCookieDragger3, _cookieHoldTarget, _cookieEatTarget, _bigCookieEaten,
         chompCartoonEatSFX, angryMaleQuiteSFX)

  void Prepare() override { _zururAnimator->PlayAnimation("ZururIdle"); }

  void WaitForCookie(const Ref<Dragger>& bigCookie);
  virtual Routine CorrectCookieCoroutine() = 0;
  Routine Eat(Ref<Dragger> cookie, std::string state);

 private:
  void OnWrongCookieGiven(const Ref<Dragger>& cookie);
};

}  // namespace pondero
