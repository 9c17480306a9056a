/*
 * Lets the player give the man boots and blades in either order while he walks towards the ice.
 * Two flags record what has been given, and they also choose which pictures of the blades to show.
 * When his foot trigger meets the ice, the flags decide between a slide to the far side and a
 * fall. The second man's animations follow the boots: on his feet, lifted off, or gone for good.
 */
#include "levels/043/walk_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Ice on his way. The other man's boots with the knife's blades under them make skates.
class Level43Stage3 : public Level43WalkStage {
  static constexpr auto MAN2_IDLE_ANIM_STATE = "Man2Idle";
  static constexpr auto MAN2_IDLE_NO_BOOTS_ANIM_STATE = "Man2IdleNoBoots";
  static constexpr auto MAN2_FALLS_ANIM_STATE = "Man2Fall";
  static constexpr auto MAN2_FALLS_IDLE_ANIM_STATE = "Man2FallIdle";
  // Where the hiker sits once he has given his boots away.
  static constexpr float kSitX = 1.85f;

  Ref<Character> man2;
  Ref<TriggerEmitter> manFootTrigger, iceTrigger, manBodyTrigger, bootsTrigger;
  Ref<Dragger> bootsDragger, knifeDragger;
  List<Ref<Object>> bootsOnMan, bladesOnMan;
  Ref<Object> bladesOnBootParent;
  Sound popSFX;
  FIELDS(Level43WalkStage, man2, manFootTrigger, iceTrigger, manBodyTrigger, bootsTrigger,
         bootsDragger, knifeDragger, bootsOnMan, bladesOnMan, bladesOnBootParent, popSFX)

  bool hasBoots = false, hasBlades = false;

  void Prepare() override {
    man->SetPosition(manStartPosition->Position());
    man2->PlayAnimation(MAN2_IDLE_ANIM_STATE);
  }

  void Setup() override {
    // The boots are part of the second man's idle picture, so he changes to the bootless one as
    // soon as they are lifted, and back if they return unused.
    On(bootsDragger->onDragStarted, [this] { man2->PlayAnimation(MAN2_IDLE_NO_BOOTS_ANIM_STATE); });
    On(bootsDragger->onPositionReset, [this] { man2->PlayAnimation(MAN2_IDLE_ANIM_STATE); });
    On(manBodyTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != cloudDragger->GetObject() || !cloudDragger->IsDragging()) return;
      cloudDragger->Get<Sprite>()->order = 100;
      RainOnHim();
    });
    On(manFootTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      const auto thing = other->GetObject();
      // The knife is accepted at the man's feet only once he wears the boots. Before that it has
      // to meet the boots themselves, through bootsTrigger.
      if (thing == bootsDragger->GetObject() && !hasBoots) {
        GiveTheBoots();
      } else if (thing == knifeDragger->GetObject() && hasBoots && !hasBlades) {
        GiveTheBlades();
      }
    });
    On(bootsTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == knifeDragger->GetObject() && !hasBlades) GiveTheBlades();
    });
    On(iceTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == manFootTrigger->GetObject()) ReachTheIce();
    });
    // The blade wants a boot to go under: on his bare shoes, or anywhere else, the knife goes back.
    RefuseWhenDroppedInVain(*this, knifeDragger);
    Walk(MAN_WALK_WITH_BOTH_HANDS_UP_ANIM_STATE, [this] {
      if (hasBlades) Complete(0);
    });
  }

  void GiveTheBoots() {
    bootsDragger->CancelDrag(false);
    bootsDragger->Hide();
    for (auto boot : bootsOnMan) boot->Show();
    hasBoots = true;
    Play(popSFX);
    // Blades fitted earlier were shown on the loose boots, which are now hidden, so they have to
    // appear again on the man's feet.
    if (hasBlades) {
      for (auto blade : bladesOnMan) blade->Show();
    }
    // Sitting, his legs reach further right than he stands: he sits back from the card's edge.
    RegisterTween(LocalMoveX(man2->GetObject(), kSitX, 0.3f));
    // The seated idle waits for the whole length of the fall, so the fall is not cut short.
    WaitAndDo(man2->PlayAnimationAndGetLength(MAN2_FALLS_ANIM_STATE),
              [this] { man2->PlayAnimation(MAN2_FALLS_IDLE_ANIM_STATE); });
  }

  void GiveTheBlades() {
    knifeDragger->CancelDrag(false);
    knifeDragger->Hide();
    // Worn boots show the blades on the man; loose ones show them under the boots, and
    // GiveTheBoots moves them over later. Both callers check hasBlades first, so this runs once.
    if (hasBoots) {
      for (auto blade : bladesOnMan) blade->Show();
    } else {
      bladesOnBootParent->Show();
    }
    hasBlades = true;
    Play(popSFX);
  }

  void ReachTheIce() {
    // Ends the steady walk before the slide begins, as two tweens would otherwise drive his
    // position at once.
    StopWalking();
    // Both are needed: blades under boots he does not wear still let him fall.
    if (hasBlades && hasBoots) {
      // Starts from wherever the ice stopped him and slows down towards the end point, like a
      // glide.
      LocalMove(man, manEndPosition->Position(), 2).SetEase(Ease::OutCubic);
      Complete(0);
    } else {
      man->PlayAnimation(MAN_FALLS_ANIM_STATE);
      Mistake(2, 0);
    }
  }
};

REGISTER_COMPONENT(Level43Stage3);

}  // namespace pondero
