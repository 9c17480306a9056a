#include "levels/kit/gags.h"

namespace pondero {

// The heaviest thing at hand is the friend. Dropped from high enough, he breaks the ice.
class Level34Stage3 : public Stage {
  static constexpr auto kAxe = "CustomTag1", kStoutMan = "CustomTag3";

  Ref<Character> man1Animator, man3Animator;
  Ref<TriggerEmitter> man3HightTE, man3TE, man3LeaveTE;
  Ref<Dragger> man3Dragger, axeDragger;
  Ref<Object> man3FallRef, man3AxeHitRef, man1RescueRef, ice, brokenIce, man3Axe;
  Sound bonkSFX, slideDownFastSFX, crashDebrisIceSFX, happyMaleYeahManSFX;
  FIELDS(Stage, man1Animator, man3Animator, man3HightTE, man3TE, man3LeaveTE, man3Dragger,
         axeDragger, man3FallRef, man3AxeHitRef, man1RescueRef, ice, brokenIce, man3Axe, bonkSFX,
         slideDownFastSFX, crashDebrisIceSFX, happyMaleYeahManSFX)

  bool man3ReadyToJump = false;

  void Prepare() override {
    man1Animator->PlayAnimation("ManStuck");
    man3Animator->PlayAnimation("Man3Idle");
  }

  void Setup() override {
    OnDraggedInto(man3TE, kAxe, [this] { StartRoutine(SwingAxe()); });
    RefuseWhenDroppedInVain(*this, axeDragger);
    On(man3LeaveTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(kStoutMan) && IsDragged(other)) man3ReadyToJump = true;
    });
    // Carried back onto his place on the pier, he is let go there to stand, not to jump.
    On(man3LeaveTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kStoutMan) && IsDragged(other)) man3ReadyToJump = false;
    });
    On(man3Dragger->onDragEnded, [this] {
      // Cut short, as a popup came up or the game lost the focus, the carry is no drop: he is put
      // back on his spot, to be lifted again.
      if (man3Dragger->WasCutShort()) man3ReadyToJump = false;
      if (!man3ReadyToJump) return;
      man3Dragger->Deactivate();
      man3Dragger->CancelResetPositionAnimation();
      DisableInputs();
      const bool highEnough = man3Dragger->Position().y > man3HightTE->Position().y;
      StartRoutine(highEnough ? BreakIce() : FallFlat());
    });
  }

  Routine BreakIce() {
    co_await Move(man3Dragger, man3FallRef, 1.1f).SetEase(Ease::InCirc);
    Play(crashDebrisIceSFX);
    ReplaceWith(ice, brokenIce);
    man3Animator->PlayAnimation("Man3Lands");
    co_await Delay(1);
    man1Animator->PlayAnimation("ManJump");
    co_await Move(man1Animator, man1RescueRef, 0.6f);
    Play(happyMaleYeahManSFX);
    man1Animator->Get<SortingGroup>()->order = 100;
    man1Animator->PlayAnimation("ManHappy2");
    man3Animator->PlayAnimation("Man3Happy2");
    Complete(1);
  }

  Routine FallFlat() {
    const Vec3 landing = man3FallRef->LocalPosition();
    co_await LocalMoveX(man3Dragger, landing.x, 0.3f);
    co_await LocalMoveY(man3Dragger, landing.y, 0.5f).SetEase(Ease::InCirc);
    Play(slideDownFastSFX);
    man3Animator->PlayAnimation("Man3Fall");
    Mistake(0, 1);
  }

  Routine SwingAxe() {
    axeDragger->Deactivate();
    Mistake(0, 0.8f);
    man3Axe->Show();
    axeDragger->Get<Sprite>()->SetEnabled(false);
    co_await Move(man3Dragger, man3AxeHitRef, 0.2f);
    Play(bonkSFX);
    man3Animator->PlayAnimation("Man3Hits");
    co_await Delay(0.5f);
    man1Animator->PlayAnimation("ManHit");
  }
};

REGISTER_COMPONENT(Level34Stage3);

}  // namespace pondero
