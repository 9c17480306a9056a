#include "game/level/tools/swiper.h"
#include "levels/043/walk_stage.h"

namespace pondero {

// A puddle on his way: the curtain covers it, and both hands on the tray keep the glass on it.
class Level43Stage1 : public Level43WalkStage {
  static constexpr auto MAN_WALK_ANIM_STATE = "ManWalk";

  Ref<TriggerEmitter> manFootTrigger, manHeadTrigger, waterTrigger;
  Ref<Swiper> manHandSwiper;
  Ref<Snapper> curtainSnapper;
  Sound cartoonFallShortSFX, curtainPopSFX, trayHandPopSFX;
  FIELDS(Level43WalkStage, manFootTrigger, manHeadTrigger, waterTrigger, manHandSwiper,
         curtainSnapper, cartoonFallShortSFX, curtainPopSFX, trayHandPopSFX)

  bool isLevelEnded = false, isBothHandsUp = false, isCurtainSnapped = false;

  // He sets off as soon as the stage shows.
  void Prepare() override {
    Walk(MAN_WALK_ANIM_STATE, [this] { Complete(0); });
  }

  void Setup() override {
    On(manHandSwiper->swipeOptions[0].onSwiped, [this] {
      if (isLevelEnded) return;
      man->PlayAnimation(MAN_WALK_WITH_BOTH_HANDS_UP_ANIM_STATE);
      isBothHandsUp = true;
      manHandSwiper->Deactivate();
      Play(trayHandPopSFX);
    });
    On(curtainSnapper->onSnapped, [this] {
      isCurtainSnapped = true;
      Play(curtainPopSFX);
    });
    On(waterTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == manFootTrigger->GetObject()) StepIntoWater();
    });
    On(manHeadTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == cloudDragger->GetObject()) RainOnHim();
    });
  }

  void StepIntoWater() {
    if (isCurtainSnapped && isBothHandsUp) return;
    isLevelEnded = true;
    StopWalking();
    if (isCurtainSnapped) {
      // Dry feet, but one hand could not hold the tray steady.
      man->PlayAnimation(MAN_FALLS_GLASS_ANIM_STATE);
      Play(traySlideUpSFX);
      Play(maleWorriedScaredSFX);
      Mistake(2, 1);
    } else {
      man->PlayAnimation(MAN_FALLS_ANIM_STATE);
      Play(maleWorriedScaredSFX);
      Play(cartoonFallShortSFX);
      Mistake(1, 1);
    }
  }
};

REGISTER_COMPONENT(Level43Stage1);

}  // namespace pondero
