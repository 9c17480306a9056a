#include "levels/023/contest_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// A bandana guards the eye now, but a shooting star's trail is sharp enough to cut it. It is tied
// tight: pulled at, it only wobbles.
class Level23Stage2 : public Level23EyeStage {
  static constexpr auto kTrail = "CustomTag1";

  Ref<Dragger> startLineDragger;
  Ref<TriggerEmitter> bandanaTE;
  Ref<Toucher> bandana1Toucher;
  Ref<Object> starLine, bandana1, bandana1Ref, star, starRef;
  Sound sparklesSFX, knifeCutSFX, flagClothRustleSFX;
  FIELDS(Level23EyeStage, startLineDragger, bandanaTE, bandana1Toucher, starLine, bandana1,
         bandana1Ref, star, starRef, sparklesSFX, knifeCutSFX, flagClothRustleSFX)

  void Setup() override {
    Level23EyeStage::Setup();
    OnDraggedInto(bandanaTE, kTrail, [this] { CutTheBandana(); });
    On(bandana1Toucher->onPress, [this] {
      Play(flagClothRustleSFX);
      ShakeRotation(bandana1, 0.4f, 12);
    });
    RefuseWhenDroppedInVain(*this, startLineDragger);
    StartRoutine(StarFall());
  }

  Routine StarFall() {
    co_await Delay(5);
    Play(sparklesSFX);
    Move(star, starRef, 1);
    ScaleX(starLine, 1, 1);
  }

  void CutTheBandana() {
    Play(knifeCutSFX);
    bandana1Toucher->Deactivate();
    startLineDragger->Deactivate();
    startLineDragger->Hide();
    Move(bandana1, bandana1Ref, 0.7f).OnComplete([this] { alienEyeToucher->Activate(); });
  }
};

REGISTER_COMPONENT(Level23Stage2);

}  // namespace pondero
