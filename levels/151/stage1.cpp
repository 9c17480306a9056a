#include "levels/151/feeding_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// No trick yet: the big cookie is the big cookie.
class Level151Stage1 : public Level151FeedingStage {
  Ref<Dragger> _bigCookieDragger;
  FIELDS(Level151FeedingStage, _bigCookieDragger)

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {_bigCookieDragger, _smallCookieDragger1, _smallCookieDragger2, _smallCookieDragger3})
      RefuseWhenDroppedInVain(*this, thing);
    WaitForCookie(_bigCookieDragger);
    RestartHintOnDrag({_bigCookieDragger});
  }

  void ShowHint() override { HintDrag(_bigCookieDragger->Position(), _zururTrigger->Position()); }

  Routine CorrectCookieCoroutine() override {
    co_await Eat(_bigCookieDragger, "ZururEats");
    _zururAnimator->PlayAnimation("ZururHappy");
    Complete(1);
  }
};

REGISTER_COMPONENT(Level151Stage1);

}  // namespace pondero
