#include "levels/064/wolf_stage.h"

namespace pondero {

// Arms up, and the fire behind him: his shadow on the rock is a giant's, and the wolf runs.
class Level64Stage1 : public Level64Stage {
  static constexpr auto BOY_ARMS_UP_ANIM_STATE = "BorisArmsUp",
                        BOY_ARMS_UP_IDLE_ANIM_STATE = "BorisArmsUpIdle",
                        BOY_HAPPY_ANIM_STATE = "BorisHappy";

  Ref<Snapper> _fireSnapper;
  Ref<Sprite> _boyShadowSpriteRenderer;
  Ref<Swiper> _boyArmSwiper;
  // The old scratching of a giant on the rock, which his own giant shadow covers.
  OptionalRef<Object> _caveDrawing;
  Sound boyArmsUpSFX = "3_1_Swish";
  FIELDS(Level64Stage, _fireSnapper, _boyShadowSpriteRenderer, _boyArmSwiper, _caveDrawing,
         boyArmsUpSFX)

  void Prepare() override {
    Level64Stage::Prepare();
    _boyShadowSpriteRenderer->SetEnabled(false);
  }

  void Setup() override {
    Play(stageStartSFX);
    On(_fireSnapper->onSnapped, [this] {
      _boyShadowSpriteRenderer->SetEnabled(true);
      if (_caveDrawing) _caveDrawing->Hide();
      WolfFlight(BOY_HAPPY_ANIM_STATE);
    });
    On(_wolfTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { WolfCheck(other); });
    On(_boyArmSwiper->swipeOptions[0].onSwiped, [this] { StartRoutine(RaiseArms()); });
    _fireSnapper->GetDragger()->Deactivate();
  }

  Routine RaiseArms() {
    _boyArmSwiper->Deactivate();
    _boyArmSwiper->Hide();
    const float length = _boyAnimationController->PlayAnimationAndGetLength(BOY_ARMS_UP_ANIM_STATE);
    Play(boyArmsUpSFX);
    const Guid inputs = DisableInputs();
    co_await Delay(length);
    EnableInputs(inputs);
    _boyAnimationController->PlayAnimation(BOY_ARMS_UP_IDLE_ANIM_STATE);
    _fireSnapper->GetDragger()->Activate();
  }
};

REGISTER_COMPONENT(Level64Stage1);

}  // namespace pondero
