/*
 * Runs a stage won by pressing the van, then swiping, and lost by bringing the cloud to its
 * trigger. The press swaps the van's picture and activates the swiper, so the swipe depends on it.
 * DropIceCreams then plays one timed sequence beside two long fades, and shuts off the cloud so
 * that Lightning cannot be started by a later drag.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Nobody sinks in a frozen lake, and a vanload of ice cream is cold enough.
class Level34Stage2 : public Stage {
  static constexpr auto kCloud = "CustomTag1";

  Ref<Character> man1Animator, man3Animator;
  Ref<Toucher> iceCreamCarToucher;
  Ref<Swiper> iceCreamSwiper;
  Ref<TriggerEmitter> cloudTE;
  Ref<Dragger> cloudDragger;
  List<Ref<Object>> iceCreamList, iceCreamRefList;
  Ref<Object> iceCreamCarRotateRef, cloudRef, thunders;
  Ref<Sprite> water, ice;
  Sound levelStartSFX, slideDownFastSFX, freezeIceSFX, happyMaleYeahManSFX;
  FIELDS(Stage, man1Animator, man3Animator, iceCreamCarToucher, iceCreamSwiper, cloudTE,
         cloudDragger, iceCreamList, iceCreamRefList, iceCreamCarRotateRef, cloudRef, thunders,
         water, ice, levelStartSFX, slideDownFastSFX, freezeIceSFX, happyMaleYeahManSFX)

  void Prepare() override {
    man1Animator->PlayAnimation("ManIdle");
    man3Animator->PlayAnimation("Man3Idle");
  }

  void Setup() override {
    Play(levelStartSFX);
    On(iceCreamCarToucher->onPress, [this] {
      ReplaceWith(iceCreamCarToucher->Child(1), iceCreamCarToucher->Child(2));
      iceCreamSwiper->Activate();
    });
    On(iceCreamSwiper->swipeOptions[0].onSwiped, [this] { DropIceCreams(); });
    OnEnter(cloudTE, kCloud, [this] { StartRoutine(Lightning()); });
    RefuseWhenDroppedInVain(*this, cloudDragger);
  }

  void DropIceCreams() {
    Complete(7);
    cloudDragger->Deactivate();
    iceCreamCarToucher->Deactivate();
    // Both fades take the same 8 seconds, so the ice comes in exactly as the water goes out.
    Fade(ice, 1, 8);
    Fade(water, 0, 8);
    auto iceCreamDropSequence = Sequence();
    iceCreamDropSequence.Append(Rotate(iceCreamCarToucher, iceCreamCarRotateRef, 0.3f))
        .Call([this] { Play(slideDownFastSFX); });
    // Ice creams fall in pairs, 1.5 seconds apart: six of them give i = 0, 2, 4, and the sequence
    // ends after 0.3 + 3 * 1.5 = 4.8 seconds. The bound i + 1 keeps the second index inside the
    // list.
    for (int i = 0; i + 1 < iceCreamList.Count(); i += 2) {
      iceCreamDropSequence
          .Call([this, i] {
            // The two lists are matched by index, so there must be a target for each ice cream
            // that falls.
            MoveTarget(iceCreamList[i], iceCreamRefList[i]);
            MoveTarget(iceCreamList[i + 1], iceCreamRefList[i + 1]);
            // With the last pair in, the lake holds him: he stops thrashing, and his friend cheers.
            if (i + 2 < iceCreamList.Count()) return;
            man1Animator->PlayAnimation("ManFrozen");
            man3Animator->PlayAnimation("Man3Happy");
          })
          .Wait(1.5f);
    }
    // For an even count this repeats the poses set with the last pair. With five ice creams the
    // check above still returns at i = 2, as 4 < 5, and the poses are first set here.
    iceCreamDropSequence.Call([this] {
      Play(happyMaleYeahManSFX);
      man1Animator->PlayAnimation("ManFrozen");
      man3Animator->PlayAnimation("Man3Happy");
    });
  }

  void MoveTarget(const Ref<Object>& iceCream, const Ref<Object>& target) {
    Play(freezeIceSFX);
    iceCream->Show();
    MoveAndRotate(iceCream, target, 0.3f);
  }

  Routine Lightning() {
    Mistake(0, 1);
    cloudDragger->Deactivate();
    // With the way home cancelled, the move to cloudRef is the only one placing the cloud.
    cloudDragger->CancelResetPositionAnimation();
    co_await Move(cloudDragger, cloudRef, 0.2f);
    man1Animator->PlayAnimation("ManElectrified");
    // Two flashes of 0.3 seconds, each followed by 0.15 of dark, make 0.9 seconds in all.
    for (int flash = 0; flash < 2; ++flash) {
      thunders->Show();
      co_await Delay(0.3f);
      thunders->Hide();
      co_await Delay(0.15f);
    }
  }
};

REGISTER_COMPONENT(Level34Stage2);

}  // namespace pondero
