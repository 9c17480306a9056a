#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the three stages with the wolf share: Boris, the wolf, and the wolf's answers to him.
class Level64Stage : public Stage {
 protected:
  static constexpr auto BOY_SCARED_IDLE_ANIM_STATE = "BorisIdle",
                        BOY_ATTACKED_ANIM_STATE = "BorisAttacked",
                        WOLF_IDLE_ANIM_STATE = "WolfIdle", WOLF_SCARED_ANIM_STATE = "WolfScared",
                        WOLF_ATTACKS_ANIM_STATE = "WolfAttacks", WOLF_RUN_ANIM_STATE = "WolfRun";
  static constexpr auto kBoris = "CustomTag1", kStick = "CustomTag2";

  Ref<Character> _boyAnimationController, _wolfAnimationController;
  Ref<TriggerEmitter> _wolfTriggerEmitter;
  Sound stageStartSFX = "16_1_Male_Worried_Scared", wolfAttackSFX = "64_1_Wolf_Dog_Attack_angry",
        wolfScaredSFX = "15_2_Teeth_Chatter_Shiver";
  FIELDS(Stage, _boyAnimationController, _wolfAnimationController, _wolfTriggerEmitter,
         stageStartSFX, wolfAttackSFX, wolfScaredSFX)

  void Prepare() override {
    _boyAnimationController->PlayAnimation(BOY_SCARED_IDLE_ANIM_STATE);
    _wolfAnimationController->PlayAnimation(WOLF_IDLE_ANIM_STATE);
  }

  // Boris, or the stick, dragged at the wolf: it attacks.
  void WolfCheck(const Ref<Collider>& other);
  // Boris dragged away to the left, to run for it: the wolf is faster.
  void PageSideCheck(const Ref<Collider>& other, bool withSound);
  // The wolf shivers, turns tail and is gone; Boris is glad.
  void WolfFlight(std::string_view boyHappyState);

 private:
  static bool IsDraggedWith(const Ref<Collider>& other);

  bool _isWolfFleeing = false;
};

}  // namespace pondero
