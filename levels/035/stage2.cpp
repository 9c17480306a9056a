/*
 * Handles a puzzle in which the worm fed to the bird wins and the butterfly is a mistake. Both go
 * through Feed, which differs only in food, place and reaction. The nail and the apple are linked
 * by nailPlaced: the nail's drag sets it, and the click on the apple reads it to decide whether
 * the fall breaks the apple or counts as a mistake.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Dinner lives in the apple, which splits only if it falls on the nail.
class Level35Stage2 : public Stage {
  static constexpr auto kWorm = "CustomTag1", kButterfly = "CustomTag2", kNail = "CustomTag3";

  Ref<Character> birdAnimator;
  Ref<Toucher> appleToucher;
  Ref<Dragger> nailDragger, butterflyDragger, wormDragger;
  Ref<TriggerEmitter> birdTE, nailTargetTE;
  Ref<Object> appleDropRef, nailPosRef, butterFlyBirdRef, wormBirdRef;
  Sound slurpyEatingSFX, popSFX, slideDownFastSFX, crateBreakWoodSFX;
  FIELDS(Stage, birdAnimator, appleToucher, nailDragger, butterflyDragger, wormDragger, birdTE,
         nailTargetTE, appleDropRef, nailPosRef, butterFlyBirdRef, wormBirdRef, slurpyEatingSFX,
         popSFX, slideDownFastSFX, crateBreakWoodSFX)

  bool nailPlaced = false;

  void Prepare() override { birdAnimator->PlayAnimation("BirdIdle"); }

  void Setup() override {
    OnDraggedInto(birdTE, kWorm, [this] {
      Complete(1);
      Feed(wormDragger, wormBirdRef, "BirdEats");
    });
    OnDraggedInto(birdTE, kButterfly, [this] {
      Mistake(1, 2);
      Feed(butterflyDragger, butterFlyBirdRef, "BirdAngry");
    });
    OnDraggedInto(nailTargetTE, kNail, [this] {
      Play(popSFX);
      nailDragger->Deactivate();
      // The nail counts only once it has reached its place, not when it is let go.
      MoveAndRotate(nailDragger, nailPosRef, 0.2f).OnComplete([this] { nailPlaced = true; });
    });
    for (auto thing : {nailDragger, butterflyDragger, wormDragger})
      RefuseWhenDroppedInVain(*this, thing);
    // The flag is passed by value, so the fall keeps the answer it had at the click.
    On(appleToucher->onClick, [this] { StartRoutine(DropApple(nailPlaced)); });
  }

  void Feed(const Ref<Dragger>& food, const Ref<Object>& beak, std::string reaction) {
    Play(slurpyEatingSFX);
    food->Deactivate();
    // The reaction waits until the food arrives, after Feed has returned, so the string is copied
    // into the callback.
    Move(food, beak, 0.2f).OnComplete([this, reaction] { birdAnimator->PlayAnimation(reaction); });
  }

  Routine DropApple(bool ontoNail) {
    // Without the nail the fall is the mistake already, and nothing else may be tried before it.
    if (!ontoNail) DisableInputs();
    Play(slideDownFastSFX);
    appleToucher->Deactivate();
    co_await Move(appleToucher, appleDropRef, 0.2f);
    // Either outcome comes only after the 0.2 second fall, when the apple is down.
    if (ontoNail) {
      Play(crateBreakWoodSFX);
      ReplaceWith(appleToucher->Child(0), appleToucher->Child(1));
    } else {
      Mistake(2, 1);
    }
  }
};

REGISTER_COMPONENT(Level35Stage2);

}  // namespace pondero
