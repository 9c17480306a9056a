/*
 * Taps on the men do nothing but shake them, and the stage moves on only when the sun enters its
 * target area. That starts one long sequence which lowers the sun, raises the moon, flickers the
 * third man into the werewolf and finally makes the werewolf tappable. A tap on it then pulses and
 * completes the stage.
 */
#include "levels/kit/gags.h"
#include "levels/kit/tap_pulse.h"

namespace pondero {

// Stage 2: the werewolf shows himself only at night. The sun dragged down behind the hills brings
// the moon up, the third man turns, and the werewolf can be tapped.
class Level100Stage2 : public Stage {
  Ref<Character> man1Animator, man2Animator, man3Animator, man4Animator, man5Animator;
  Ref<Character> werewolfAnimator;
  Ref<Object> man3, werewolf;
  Ref<Dragger> sunDragger;
  Ref<TriggerEmitter> sunTargetTE;
  Ref<Object> sunLastRef, moon, moonRef;
  Ref<Sprite> night;
  Ref<Object> fog, fogRef, man4ScaredRef;
  Ref<Toucher> wereWolfToucher;
  Sound sunDownSFX, moonUpSFX, werewolfTransformSFX, manScaredSFX;
  FIELDS(Stage, man1Animator, man2Animator, man3Animator, man4Animator, man5Animator,
         werewolfAnimator, man3, werewolf, sunDragger, sunTargetTE, sunLastRef, moon, moonRef,
         night, fog, fogRef, man4ScaredRef, wereWolfToucher, sunDownSFX, moonUpSFX,
         werewolfTransformSFX, manScaredSFX)

  static constexpr float kStepClear = 0.15f;

  void Prepare() override {
    man1Animator->PlayAnimation("ManIdle");
    man2Animator->PlayAnimation("Man2Idle");
    man3Animator->PlayAnimation("Man3Idle");
    man4Animator->PlayAnimation("Man4Idle");
    man5Animator->PlayAnimation("Man5Idle");
  }

  void Setup() override {
    On(sunTargetTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_1)) SunProcess();
    });
    On(wereWolfToucher->onClick, [this] { TouchProcess(wereWolfToucher->GetObject()); });
    // By day every man only shrugs a finger off; so does each of the others by night.
    for (const auto& man : {man1Animator, man2Animator, man3Animator, man4Animator, man5Animator})
      On(man->Get<Toucher>()->onClick, [man] { Refuse(man->GetObject()); });
    RefuseWhenDroppedInVain(*this, sunDragger);
  }

  void SunProcess() {
    // Taking the sun out of the player's hand first leaves its last move to the sequence alone.
    sunDragger->Deactivate();
    // The steps add up from the start: the sun is down at 0.2 s, the moon is up at 0.8 s, and the
    // swaps come at 1.1, 1.2, 1.3 and 1.4 s. Their even number leaves the man in view while the
    // fog grows, and the final swap follows at 1.7 s. The mirrored scales and the first man's new
    // x are computed while the chain is being built, not when their steps run, so they rest on
    // where the men stand at that moment.
    Sequence()
        .Call([this] { Play(sunDownSFX); })
        .Append(Move(sunDragger, sunLastRef, 0.2f))
        .Call([this] { Play(moonUpSFX); })
        .Append(Move(moon, moonRef, 0.6f))
        .Join(Fade(night, 1, 0.6f))
        .Wait(0.3f)
        .Call([this] { ReplaceWith(man3, werewolf); })
        .Wait(0.1f)
        .Call([this] { ReplaceWith(werewolf, man3); })
        .Wait(0.1f)
        .Call([this] { ReplaceWith(man3, werewolf); })
        .Wait(0.1f)
        .Call([this] { ReplaceWith(werewolf, man3); })
        .Append(ScaleTo(fog, fogRef->Scale(), 0.2f))
        .Wait(0.1f)
        .Call([this] {
          Play(werewolfTransformSFX);
          Play(manScaredSFX);
          // This last swap happens while the fog is at its full size, and it is not undone. Only
          // from here on does the werewolf answer a tap.
          ReplaceWith(man3, werewolf);
          wereWolfToucher->Activate();
          SecondAnimations();
        })
        .Append(ScaleTo(fog, 0, 0.1f))
        .Append(Move(man4Animator, man4ScaredRef, 0.15f))
        .Join(ScaleX(man1Animator, -man1Animator->Scale().x, 0.05f))
        // Turned about, his startled arms would reach past the card's edge: he steps back from it.
        .Join(MoveX(man1Animator, man1Animator->Position().x + kStepClear, 0.15f))
        .Join(ScaleX(man2Animator, -man2Animator->Scale().x, 0.05f));
  }

  // Runs at the moment of the final swap, so the men already look startled when the fog shrinks
  // and they turn or step away 0.1 s later.
  void SecondAnimations() {
    man1Animator->PlayAnimation("ManSurprised");
    man2Animator->PlayAnimation("Man2Happy");
    werewolfAnimator->PlayAnimation("WerewolfIdle");
    man4Animator->PlayAnimation("Man4Scared");
    man5Animator->PlayAnimation("Man5Scared");
  }

  void TouchProcess(const Ref<Object>& item) {
    // Switched off before the pulse, so that a second tap cannot start another pulse and another
    // completion.
    item->Get<Toucher>()->Deactivate();
    TapPulse(*this, item, [this] { Complete(0.5f); });
  }
};

REGISTER_COMPONENT(Level100Stage2);

}  // namespace pondero
