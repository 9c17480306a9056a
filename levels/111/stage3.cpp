#include "levels/111/bird_attack.h"
#include "levels/kit/gags.h"

namespace pondero {

// The slab under the two men slowly slips out of its socket in the left cliff. Whatever goes into
// the hole on the right comes out of the other one: set that one under the slab's end, push the
// branch into the first, and it comes out beneath the slab and props it. Pushed before the hole is
// in place, it bursts out of the bare rock at his feet and knocks him off.
class Level111Stage3 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle3", MAN2_IDLE_ANIM_STATE = "Man2Idle3",
                        BIRD_FLIES_ANIM_STATE = "BirdFlies", MAN_SAFE_ANIM_STATE = "ManSafe3",
                        MAN2_HAPPY_ANIM_STATE = "Man2Happy", MAN2_FALL_ANIM_STATE = "Man2Fall",
                        MAN_FALLS2_ANIM_STATE = "ManFalls2",
                        BIRD_ATTACKS_ANIM_STATE = "BirdAttacks";
  static constexpr float kSlideSeconds = 12, kSlideBy = 0.22f, kSlabDropBy = 4;
  static constexpr int kBranchInHoleOrder = 251;
  // Stretched along its length only, so that it stays a branch and not a log.
  static constexpr Vec3 kPropScale{1.1f, 1.55f, 1};

  Sound maleWorriedSFX, birdFlapSFX, slideDownFallSFX, slideDownFastSFX, cartoonSlideUpSFX,
      happyMaleSFX;
  Ref<Character> man, man2, bird;
  Ref<TriggerEmitter> holeTriggerEmitter, holeBottomTriggerEmitter, manBranchTriggerEmitter,
      manHeadTriggerEmitter;
  Ref<Snapper> holeLeftSnapper;
  Ref<Dragger> branchDragger, birdDragger;
  Ref<Collider> holeBoundsCollider;
  Ref<Object> branchLeft;
  Ref<Object> branchTopHoleTarget, branchLeftStartTarget, branchLeftEndTarget,
      branchPropStartTarget, branchPropEndTarget, manFallTarget, man2FallTarget, birdAttackTarget;
  Ref<Object> slidingObjectsParent;
  // His wish: the slab held up from below by a branch out of a hole; it goes once it is.
  Ref<Object> wish;
  // Who is tapped for nothing: a wag, no mistake.
  List<Ref<Toucher>> bystanders;
  FIELDS(Stage, maleWorriedSFX, birdFlapSFX, slideDownFallSFX, slideDownFastSFX, cartoonSlideUpSFX,
         happyMaleSFX, man, man2, bird, holeTriggerEmitter, holeBottomTriggerEmitter,
         manBranchTriggerEmitter, manHeadTriggerEmitter, holeLeftSnapper, branchDragger,
         birdDragger, holeBoundsCollider, branchLeft, branchTopHoleTarget, branchLeftStartTarget,
         branchLeftEndTarget, branchPropStartTarget, branchPropEndTarget, manFallTarget,
         man2FallTarget, birdAttackTarget, slidingObjectsParent, wish, bystanders)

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
    slidingTween = LocalMoveX(slidingObjectsParent, slidingObjectsParent->Position().x + kSlideBy,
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
    // Out of its socket, the slab drops with them.
    LocalMoveY(slidingObjectsParent, slidingObjectsParent->Position().y - kSlabDropBy, 1.5f)
        .SetEase(Ease::InQuad);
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
    // Out of the hole under the slab's end it props the slab; with no hole there it comes out of
    // the bare rock at his feet.
    const bool props = isHoleAtCorrectPosition;
    const Ref<Object> start = props ? branchPropStartTarget : branchLeftStartTarget;
    branchLeft->SetPosition(start->Position());
    branchLeft->SetAngle(start->Angle());
    // As a prop it runs the slab's length, out to under its far end, so that it plainly holds it.
    if (props) branchLeft->SetScale(kPropScale);
    Sequence()
        .Append(Move(branchDragger, branchTopHoleTarget, 1))
        .Call([this] {
          branchDragger->GetObject()->Hide();
          branchLeft->Show();
          Play(cartoonSlideUpSFX);
        })
        .Append(Move(branchLeft, props ? branchPropEndTarget : branchLeftEndTarget, 1))
        .Call([this, props] {
          if (!props) return;
          wish->Hide();
          man->PlayAnimation(MAN_SAFE_ANIM_STATE);
          man2->PlayAnimation(MAN2_HAPPY_ANIM_STATE);
          Play(happyMaleSFX);
        });
    if (props) Complete(2);
  }

  static void SetMaskInteractions(const Ref<Object>& object, MaskInteraction interaction) {
    for (const auto& renderer : object->GetAllInChildren<Renderer>(Inactive::Include))
      renderer->mask = interaction;
  }
};

REGISTER_COMPONENT(Level111Stage3);

}  // namespace pondero
