#include "levels/002/sleeper_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// With earphones too, only tickling works. The feather sticks out of his pillow. Through his socks
// he feels nothing: they must come off first.
class Level2Stage3 : public Level2SleeperStage {
  Ref<TriggerEmitter> feetTE;
  Ref<Dragger> featherDragger;
  Ref<Toucher> featherToucher, socksToucher;
  Ref<Object> feather, featherRef1, featherRef2, featherStartRef, featherAppearRef, socksRef;
  Sound rubTickleClothPolishWipeSFX, popSFX, maleGiggleFunnyLaughSFX;
  FIELDS(Level2SleeperStage, feetTE, featherDragger, featherToucher, socksToucher, feather,
         featherRef1, featherRef2, featherStartRef, featherAppearRef, socksRef,
         rubTickleClothPolishWipeSFX, popSFX, maleGiggleFunnyLaughSFX)

  void Prepare() override { character->PlayAnimation("ManSleepingWithEarphonesOn"); }

  void Setup() override {
    StartSleeping({});
    feetTE->Deactivate();
    OnDraggedInto(feetTE, kGoodThing, [this] { Tickle(); });
    RefuseWhenDroppedInVain(*this, featherDragger);
    On(featherToucher->onPress, [this] {
      featherToucher->Deactivate();
      Move(featherToucher, featherAppearRef, 0.35f).OnComplete([this] {
        featherDragger->Activate();
        featherDragger->UpdateAutoResetPosition();
      });
    });
    On(socksToucher->onPress, [this] {
      Play(popSFX);
      socksToucher->SetParent(socksRef);
      socksToucher->Deactivate();
      feetTE->Activate();
      LocalMove(socksToucher, {}, 0.2f);
    });
  }

  void Tickle() {
    featherDragger->Deactivate();
    const Ref<Sprite> plume = featherToucher->Get<Sprite>();
    plume->order = 30;
    Play(rubTickleClothPolishWipeSFX);
    const TweenSequence strokes = Sequence();
    for (int stroke = 0; stroke < 3; ++stroke) {
      strokes.Append(Move(feather, featherRef1, 0.2f)).Append(Move(feather, featherRef2, 0.2f));
    }
    strokes.Wait(0.3f).Append(Move(feather, featherStartRef, 0.2f)).Call([this, plume] {
      plume->order = 0;
      Wake("ManWakesUp", maleGiggleFunnyLaughSFX);
    });
    // The gag runs until he has sat up laughing, so that the tick finds him awake.
    Complete(strokes.Duration() + 0.5f);
  }
};

REGISTER_COMPONENT(Level2Stage3);

}  // namespace pondero
