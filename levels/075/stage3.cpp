/*
 * Snapping a glove sets a flag, and snapping the sun reads it. With the gloves on, the sun
 * replaces the ball in his hand and a swipe on it scores; without them, the sun costs a mistake.
 * The gloves therefore have to come before the sun, while the hammer is set up alongside.
 */
#include "levels/075/hoop_stage.h"

namespace pondero {

// He has lost heart with the ball. Give him gloves, then the sun: that he throws in.
class Level75Stage3 : public Level75HoopStage {
  static constexpr auto MAN_SAD_ANIM_STATE = "ManSad", MAN_BASKET_SUN_ANIM_STATE = "ManBasketSun";
  static constexpr auto MAN_BASKET_SUN_FAIL_ANIM_STATE = "ManBasketSunFail";

  Ref<Snapper> _glove1Snapper, _glove2Snapper, _sunSnapper;
  Ref<Object> _man1Glove1, _man1Glove2, _basketballInMansHand;
  Ref<Swiper> _sunInMansHandSwiper;
  Sound sunPainSFX, glovesOnSFX;
  FIELDS(Level75HoopStage, _glove1Snapper, _glove2Snapper, _sunSnapper, _man1Glove1, _man1Glove2,
         _basketballInMansHand, _sunInMansHandSwiper, sunPainSFX, glovesOnSFX)

  bool _areGlovesSnapped = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_SAD_ANIM_STATE);
    _man2AnimatorController->PlayAnimation(MAN_2_IDLE_ANIM_STATE);
    _glove1Snapper->Show();
    _glove2Snapper->Show();
    PrepareHammer();
  }

  void Setup() override {
    for (const auto& glove : {_glove1Snapper, _glove2Snapper})
      On(glove->onSnapped, [this] { GlovesOn(); });
    On(_sunSnapper->onSnapped, [this] { SunInHands(); });
    On(_sunInMansHandSwiper->swipeOptions[0].onSwiped,
       [this] { ScoreWith(MAN_BASKET_SUN_ANIM_STATE, _sunInMansHandSwiper->GetObject()); });
    ListenToHammer();
  }

  // Either glove triggers this: one snap hides both snappers and shows both gloves on him, so the
  // other need not be placed.
  void GlovesOn() {
    Play(glovesOnSFX);
    _glove1Snapper->Hide();
    _glove2Snapper->Hide();
    _man1Glove1->Show();
    _man1Glove2->Show();
    _areGlovesSnapped = true;
  }

  void SunInHands() {
    _sunSnapper->Hide();
    if (_areGlovesSnapped) {
      // Idle ends the sad pose set in Prepare.
      _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
      _basketballInMansHand->Hide();
      _sunInMansHandSwiper->Show();
    } else {
      DisableInputs();
      Play(sunPainSFX);
      // The call that starts the fail animation also returns its length, so the time handed to
      // Mistake follows the clip.
      Mistake(1, _manAnimatorController->PlayAnimationAndGetLength(MAN_BASKET_SUN_FAIL_ANIM_STATE));
    }
  }
};

REGISTER_COMPONENT(Level75Stage3);

}  // namespace pondero
