#include "levels/111/bird_attack.h"
#include "levels/kit/gags.h"

namespace pondero {

// The man stands at the bottom of a shaft too deep to climb. One short ladder reaches halfway; the
// second stands on top of the first, and only then does he climb out and walk off. The bird
// dragged onto him knocks him off his ledge into the dark.
class Level111Stage2 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle2", MAN2_IDLE_ANIM_STATE = "Man2Idle2",
                        BIRD_FLIES_ANIM_STATE = "BirdFlies", MAN_GOES_UP_ANIM_STATE = "ManGoesUp",
                        MAN_HAPPY_ANIM_STATE = "ManHappy2",
                        MAN2_SURPRISED_ANIM_STATE = "Man2Surprised2",
                        BIRD_ATTACKS_ANIM_STATE = "BirdAttacks", MAN_FALLS_ANIM_STATE = "ManFalls2";

  Sound maleWorriedSFX, birdFlapSFX, slideDownFallSFX, suckPopSFX, popSFX, cartoonSlideUpSFX;
  Ref<Character> man, man2, bird;
  Ref<TriggerEmitter> manTriggerEmitter;
  Ref<Dragger> birdDragger;
  Ref<Snapper> armSnapper, woodSnapper;
  Ref<Object> birdAttackTarget, manFallTarget, manGoesUpTarget, manWalkTarget;
  Ref<SortingGroup> manSortingGroup;
  // His wish to be out, up the two ladders; it goes once they stand so.
  Ref<Object> wish;
  // Who is tapped for nothing: a wag, no mistake.
  List<Ref<Toucher>> bystanders;
  FIELDS(Stage, maleWorriedSFX, birdFlapSFX, slideDownFallSFX, suckPopSFX, popSFX,
         cartoonSlideUpSFX, man, man2, bird, manTriggerEmitter, birdDragger, armSnapper,
         woodSnapper, birdAttackTarget, manFallTarget, manGoesUpTarget, manWalkTarget,
         manSortingGroup, wish, bystanders)

  Ref<Object> armDraggerParent;

  void Prepare() override {
    man->PlayAnimation(MAN_IDLE_ANIM_STATE);
    man2->PlayAnimation(MAN2_IDLE_ANIM_STATE);
    bird->PlayAnimation(BIRD_FLIES_ANIM_STATE);
    manSortingGroup->SetEnabled(false);
  }

  void Setup() override {
    Play(maleWorriedSFX);
    woodSnapper->Deactivate();
    const Ref<Dragger> arm = armSnapper->GetDragger();
    armDraggerParent = arm->GetObject()->Parent();
    On(manTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnBirdEnters(other); });
    On(armSnapper->onSnapped, [this] {
      Play(suckPopSFX);
      woodSnapper->Activate();
    });
    On(woodSnapper->onSnapped, [this] { ClimbsUp(); });
    On(arm->onDragStarted, [this, arm] { arm->GetObject()->SetParent(GetObject()); });
    On(arm->onDragEnded, [this, arm] { arm->GetObject()->SetParent(armDraggerParent); });
    // The top ladder let go in the shaft before the bottom one stands there has nothing to stand
    // on: it wags on its way back.
    RefuseWhenDroppedInVain(*this, woodSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, arm);
    // The bird let go anywhere but on him flies home with a shrug.
    RefuseWhenDroppedInVain(*this, birdDragger);
    for (const auto& bystander : bystanders)
      On(bystander->onPress, [bystander] { Refuse(bystander->GetObject()); });
  }

  void OnBirdEnters(const Ref<Collider>& other) {
    const Level111Bird attacker{bird, birdDragger, birdAttackTarget, birdFlapSFX};
    if (!Level111IsBirdAttack(attacker, other)) return;
    Level111BirdAttack(*this, attacker, {});
    WaitAndDo(1.2f, [this] {
      man->PlayAnimation(MAN_FALLS_ANIM_STATE);
      Move(man, manFallTarget, 3);
      Play(slideDownFallSFX);
    });
    Mistake(0, 1.5f);
  }

  void ClimbsUp() {
    Play(popSFX);
    wish->Hide();
    // His friend sees the way out made at once, not only once he is out.
    man2->PlayAnimation(MAN2_SURPRISED_ANIM_STATE);
    Complete(2);
    WaitAndDo(0.5f, [this] {
      manSortingGroup->SetEnabled(true);
      Play(cartoonSlideUpSFX);
      const float climb = man->PlayAnimationAndGetLength(MAN_GOES_UP_ANIM_STATE, 0.75f);
      WaitAndDo(climb - 0.1f, [this] { WalksOff(); });
    });
  }

  void WalksOff() {
    man->SetLocalAngles({0, 180, 0});
    man->SetPosition(manGoesUpTarget->Position());
    man->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    man2->PlayAnimation(MAN2_SURPRISED_ANIM_STATE);
    Move(man, manWalkTarget, 1).OnComplete([this] { man->SetLocalAngles({}); });
  }
};

REGISTER_COMPONENT(Level111Stage2);

}  // namespace pondero
