#include "levels/111/bird_attack.h"
#include "levels/kit/gags.h"

namespace pondero {

// The window cleaner hangs from his cradle high up the wall. Let go from there he falls to his
// doom; lowered first, the cradle leaves him a short drop into the flower bed. Letting go is a tap
// on him, or the bird dragged onto him, which pecks until he does.
class Level111Stage1 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN2_IDLE_ANIM_STATE = "Man2Idle",
                        BIRD_FLIES_ANIM_STATE = "BirdFlies", MAN_HAPPY_ANIM_STATE = "ManHappy",
                        MAN2_HAPPY_ANIM_STATE = "Man2Happy",
                        BIRD_ATTACKS_ANIM_STATE = "BirdAttacks", MAN_FALLS_ANIM_STATE = "ManFalls";

  Sound maleWorriedSFX, birdFlapSFX, slideDownFallSFX, shovelDigSFX;
  Ref<Character> man, man2, bird;
  Ref<Snapper> environmentSnapper;
  Ref<TriggerEmitter> manTriggerEmitter;
  Ref<Dragger> birdDragger;
  Ref<Toucher> handToucher;
  Ref<Object> manSafeFallTarget, manDeadFallTarget, birdAttackTarget;
  // Landed in the bed, he hops out onto the pavement, clear of the flowers and the cables.
  Ref<Object> manStepOutTarget;
  // His wish to be down, the cradle on its stops; it goes once he is.
  Ref<Object> wish;
  // Who is tapped for nothing: a wag, no mistake.
  List<Ref<Toucher>> bystanders;
  FIELDS(Stage, maleWorriedSFX, birdFlapSFX, slideDownFallSFX, shovelDigSFX, man, man2, bird,
         environmentSnapper, manTriggerEmitter, birdDragger, handToucher, manSafeFallTarget,
         manDeadFallTarget, birdAttackTarget, manStepOutTarget, wish, bystanders)

  bool canFallSafely = false;

  void Prepare() override {
    man->PlayAnimation(MAN_IDLE_ANIM_STATE);
    man2->PlayAnimation(MAN2_IDLE_ANIM_STATE);
    bird->PlayAnimation(BIRD_FLIES_ANIM_STATE);
  }

  void Setup() override {
    Play(maleWorriedSFX);
    On(environmentSnapper->onSnapped, [this] { OnEnvironmentSnapped(); });
    On(handToucher->onPress, [this] { ManFalls(0); });
    On(manTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      const Level111Bird attacker{bird, birdDragger, birdAttackTarget, birdFlapSFX};
      if (!Level111IsBirdAttack(attacker, other)) return;
      Level111BirdAttack(*this, attacker, {.turns = true, .returnAfter = 2});
      ManFalls(1.8f);
    });
    for (const auto& bystander : bystanders)
      On(bystander->onPress, [bystander] { Refuse(bystander->GetObject()); });
    RefuseWhenDroppedInVain(*this, environmentSnapper->GetDragger());
    // The bird let go anywhere but on him flies home with a shrug.
    RefuseWhenDroppedInVain(*this, birdDragger);
  }

  // The hand goes down with the cradle it holds, by as much as the cradle went.
  void OnEnvironmentSnapped() {
    canFallSafely = true;
    const float drop =
        environmentSnapper->Position().y - environmentSnapper->GetDragger()->InitialPosition().y;
    handToucher->SetY(handToucher->Position().y + drop);
  }

  void ManFalls(float delay) {
    WaitAndDo(delay, [this] {
      man->PlayAnimation(MAN_FALLS_ANIM_STATE);
      if (canFallSafely) {
        man2->PlayAnimation(MAN2_HAPPY_ANIM_STATE);
        Move(man, manSafeFallTarget, 0.5f).OnComplete([this] {
          man->PlayAnimation(MAN_HAPPY_ANIM_STATE);
          Play(shovelDigSFX);
          wish->Hide();
          // Out of the cradle he stands as tall as the boy, not shrunk to its size far away.
          Jump(man, manStepOutTarget->Position(), 0.5f, 1, 0.6f);
          ScaleTo(man, 0.66f, 0.6f);
        });
      } else {
        Move(man, manDeadFallTarget, 0.75f);
        Play(slideDownFallSFX);
      }
    });
    if (canFallSafely)
      Complete(delay + 0.5f);
    else
      Mistake(0, delay);
  }
};

REGISTER_COMPONENT(Level111Stage1);

}  // namespace pondero
