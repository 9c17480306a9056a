#include "game/level/tools/pincher.h"
#include "levels/075/hoop_stage.h"

namespace pondero {

// The ball is too big for the ring: pinch it small, then throw.
class Level75Stage1 : public Level75HoopStage {
  static constexpr auto MAN_BASKET_SUCCESS_ANIM_STATE = "ManBasketSuccess";
  static constexpr auto MAN_BASKET_FAIL_ANIM_STATE = "ManBasket";

  Ref<Pincher> _basketballPincher;
  Ref<Swiper> _basketballInMansHandSwiper;
  Ref<Object> _basketballContainer, _manAnimationBasketballContainer, _flyingBall;
  Sound ballShrinkSFX;
  FIELDS(Level75HoopStage, _basketballPincher, _basketballInMansHandSwiper, _basketballContainer,
         _manAnimationBasketballContainer, _flyingBall, ballShrinkSFX)

  bool _isBasketballSizeIsReduced = false;

  int HammerMistakeNo() const override { return 1; }

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _man2AnimatorController->PlayAnimation(MAN_2_IDLE_ANIM_STATE);
    PrepareHammer();
  }

  void Setup() override {
    On(_basketballPincher->onPinch, [this](float pinch) {
      if (pinch >= 0.1f) return;
      Play(ballShrinkSFX);
      _basketballPincher->Deactivate();
      _isBasketballSizeIsReduced = true;
    });
    On(_basketballInMansHandSwiper->swipeOptions[0].onSwiped, [this] { Throw(); });
    ListenToHammer();
    StartRoutine(WatchTheHands());
  }

  // The ball leaves his hands: the one that the player handled goes, and one as large flies.
  void Throw() {
    _manAnimationBasketballContainer->Hide();
    const auto ball = _basketballPincher->GetObject();
    _flyingBall->SetPosition(ball->Position());
    _flyingBall->SetScale(ball->Scale());
    _flyingBall->Show();
    _basketballContainer->Hide();
    if (_isBasketballSizeIsReduced) {
      ScoreWith(MAN_BASKET_SUCCESS_ANIM_STATE, _flyingBall);
    } else {
      MissWith(MAN_BASKET_FAIL_ANIM_STATE, _flyingBall);
    }
  }

  // While the ball is in his hands the player may handle it; the throw takes it from them.
  Routine WatchTheHands() {
    while (_manAnimationBasketballContainer->IsActiveSelf()) co_await NextFrame();
    _basketballContainer->Hide();
  }
};

REGISTER_COMPONENT(Level75Stage1);

}  // namespace pondero
