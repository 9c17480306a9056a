#include "levels/111/bird_attack.h"
#include "levels/kit/gags.h"

namespace pondero {

// The plank under the two men slips off its edge, slowly. Whatever goes into the hole on the right
// comes out of the other one: set that one under the man, push the branch into the first, and it
// grows out beneath him as a seat. Pushed before the hole is in place, it knocks him off.
class Level111Stage3 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle3", MAN2_IDLE_ANIM_STATE = "Man2Idle3",
                        BIRD_FLIES_ANIM_STATE = "BirdFlies", MAN_SITS_ANIM_STATE = "ManSits",
                        MAN2_HAPPY_ANIM_STATE = "Man2Happy", MAN2_FALL_ANIM_STATE = "Man2Fall",
                        MAN_FALLS2_ANIM_STATE = "ManFalls2",
                        BIRD_ATTACKS_ANIM_STATE = "BirdAttacks";
  static constexpr float kSlideSeconds = 12, kSlideBy = 0.4f;
  static constexpr int kBranchInHoleOrder = 251, kManOverBranchOrder = 260;

  Sound maleWorriedSFX, birdFlapSFX, slideDownFallSFX, slideDownFastSFX, cartoonSlideUpSFX,
      happyMaleSFX;
  Ref<Character> man, man2, bird;
  Ref<TriggerEmitter> holeTriggerEmitter, holeBottomTriggerEmitter, manBranchTriggerEmitter,
      manHeadTriggerEmitter;
  Ref<Snapper> holeLeftSnapper;
  Ref<Dragger> branchDragger, birdDragger;
  Ref<Collider> holeBoundsCollider;
  Ref<Object> branchLeft;
  Ref<SortingGroup> manSortingGroup;
  Ref<Object> branchTopHoleTarget, branchLeftStartTarget, branchLeftEndTarget, manFallTarget,
      man2FallTarget, manSitsTarget, birdAttackTarget;
  Ref<Object> slidingObjectsParent;
  // Who is tapped for nothing: a wag, no mistake.
  List<Ref<Toucher>> bystanders;
  FIELDS(Stage, maleWorriedSFX, birdFlapSFX, slideDownFallSFX, slideDownFastSFX, cartoonSlideUpSFX,
         happyMaleSFX, man, man2, bird, holeTriggerEmitter, holeBottomTriggerEmitter,
         manBranchTriggerEmitter, manHeadTriggerEmitter, holeLeftSnapper, branchDragger,
         birdDragger, holeBoundsCollider, branchLeft, manSortingGroup, branchTopHoleTarget,
         branchLeftStartTarget, branchLeftEndTarget, manFallTarget, man2FallTarget, manSitsTarget,
         birdAttackTarget, slidingObjectsParent, bystanders)

  bool isHoleAtCorrectPosition = false;
  Tween slidingTween;

  void Prepare() override {
    man->PlayAnimation(MAN_IDLE_ANIM_STATE);
    man2->PlayAnimation(MAN2_IDLE_ANIM_STATE);
    bird->PlayAnimation(BIRD_FLIES_ANIM_STATE);
    branchLeft->Hide();
  }

  void Setup() override {
    Play(maleWorriedSFX);
    slidingTween = LocalMoveX(slidingObjectsParent, slidingObjectsParent->Position().x - kSlideBy,
                              kSlideSeconds)
                       .SetEase(Ease::Linear)
                       .OnComplete([this] { SlidOff(); });
    On(holeTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      const Ref<Sprite> sprite = branchDragger->Get<Sprite>();
      sprite->order = kBranchInHoleOrder;
      sprite->mask = MaskInteraction::Inside;
      branchDragger->UpdateDragBounds(holeBoundsCollider);
    });
    On(holeBottomTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      holeLeftSnapper->Deactivate();
      Play(slideDownFastSFX);
      TeleportBranch();
    });
    On(holeLeftSnapper->onSnapped, [this] { isHoleAtCorrectPosition = true; });
    On(manBranchTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != branchLeft || isHoleAtCorrectPosition) return;
      SetMaskInteractions(man->GetObject(), MaskInteraction::Outside);
      man->PlayAnimation(MAN_FALLS2_ANIM_STATE);
      // Knocked off the slab, he drops into the gorge as the mistake says.
      LocalMove(man, manFallTarget->Position(), 0.75f);
      Play(slideDownFallSFX);
      Mistake(0, 1);
    });
    On(manHeadTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnBird(other); });
    RefuseWhenDroppedInVain(*this, holeLeftSnapper->GetDragger());
    // The bird let go anywhere but on him flies home with a shrug.
    RefuseWhenDroppedInVain(*this, birdDragger);
    for (const auto& bystander : bystanders)
      On(bystander->onPress, [bystander] { Refuse(bystander->GetObject()); });
  }

  void SlidOff() {
    birdDragger->Deactivate();
    DisableInputs();
    SetMaskInteractions(man->GetObject(), MaskInteraction::Outside);
    man->PlayAnimation(MAN_FALLS2_ANIM_STATE);
    Move(man, manFallTarget, 3);
    man2->PlayAnimation(MAN2_FALL_ANIM_STATE);
    Move(man2, man2FallTarget, 2);
    Play(slideDownFallSFX);
    Mistake(0, 1);
  }

  void OnBird(const Ref<Collider>& other) {
    const Level111Bird attacker{bird, birdDragger, birdAttackTarget, birdFlapSFX};
    if (!Level111IsBirdAttack(attacker, other)) return;
    slidingTween.Kill();
    Level111BirdAttack(*this, attacker, {.local = true});
    WaitAndDo(1.2f, [this] {
      man->PlayAnimation(MAN_FALLS2_ANIM_STATE);
      LocalMove(man, manFallTarget->Position(), 0.75f);
      Play(slideDownFallSFX);
    });
    Mistake(0, 1.5f);
  }

  void TeleportBranch() {
    slidingTween.Kill();
    branchDragger->CancelDrag(false);
    DisableInputs();
    branchLeft->SetPosition(branchLeftStartTarget->Position());
    Sequence()
        .Append(Move(branchDragger, branchTopHoleTarget, 1))
        .Call([this] {
          branchDragger->GetObject()->Hide();
          branchLeft->Show();
          Play(cartoonSlideUpSFX);
        })
        .Append(Move(branchLeft, branchLeftEndTarget, 1))
        .Call([this] {
          if (!isHoleAtCorrectPosition) return;
          manSortingGroup->order = kManOverBranchOrder;
          const float sit = man->PlayAnimationAndGetLength(MAN_SITS_ANIM_STATE);
          LocalMove(man, manSitsTarget->Position(), 0.2f).SetDelay(sit * 2 / 3);
          man2->PlayAnimation(MAN2_HAPPY_ANIM_STATE);
          Play(happyMaleSFX);
        });
    if (isHoleAtCorrectPosition) Complete(2);
  }

  static void SetMaskInteractions(const Ref<Object>& object, MaskInteraction interaction) {
    for (const auto& renderer : object->GetAllInChildren<Renderer>(Inactive::Include))
      renderer->mask = interaction;
  }
};

REGISTER_COMPONENT(Level111Stage3);

}  // namespace pondero
