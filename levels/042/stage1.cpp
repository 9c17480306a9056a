#include "levels/kit/stage.h"

namespace pondero {

// She will not leave the couch, so the couch leaves with her: two wheels and off it goes.
class Level42Stage1 : public Stage {
  static constexpr auto WANDA_COUCH_ANIM_STATE = "WandaCouch";
  static constexpr auto WANDA_WEIGHT_LIFTING_ANIM_STATE = "WandaWeightLifting";

  Ref<Character> wandaAnimator;
  List<Ref<Snapper>> carWheelSnappers;
  Ref<Snapper> weightSnapper;
  Ref<Object> couch;
  Sound levelStartSFX, weightStruggleSFX, bonkSFX, wheelPopSFX, carAccelerationSFX;
  FIELDS(Stage, wandaAnimator, carWheelSnappers, weightSnapper, couch, levelStartSFX,
         weightStruggleSFX, bonkSFX, wheelPopSFX, carAccelerationSFX)

  int snappedWheelCount = 0;

  void Prepare() override { wandaAnimator->PlayAnimation(WANDA_COUCH_ANIM_STATE); }

  void Setup() override {
    Play(levelStartSFX);
    for (auto wheel : carWheelSnappers) On(wheel->onSnapped, [this] { OnWheelSnapped(); });
    On(weightSnapper->onSnapped, [this] { OnWeightLifted(); });
  }

  void OnWheelSnapped() {
    Play(wheelPopSFX);
    if (snappedWheelCount++ != 1) return;
    // Arms up and holding on: the same strain as the weight, for a better cause.
    wandaAnimator->PlayAnimation(WANDA_WEIGHT_LIFTING_ANIM_STATE);
    Play(carAccelerationSFX);
    MoveX(couch, couch->Position().x - 4, 1).SetEase(Ease::InOutQuad);
    Complete(0.5f);
  }

  void OnWeightLifted() {
    const float length = wandaAnimator->PlayAnimationAndGetLength(WANDA_WEIGHT_LIFTING_ANIM_STATE);
    Play(weightStruggleSFX);
    Play(bonkSFX);
    Mistake(1, length);
  }
};

REGISTER_COMPONENT(Level42Stage1);

}  // namespace pondero
