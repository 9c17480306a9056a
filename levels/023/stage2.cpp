#include "levels/023/contest_stage.h"

namespace pondero {

// A bandana guards the eye now, but a shooting star's trail is sharp enough to cut it.
class Level23Stage2 : public Level23EyeStage {
  static constexpr auto kTrail = "CustomTag1";

  Ref<Dragger> startLineDragger;
  Ref<TriggerEmitter> bandanaTE;
  Ref<Object> starLine, bandana1, bandana1Ref, star, starRef;
  Sound sparklesSFX, knifeCutSFX;
  FIELDS(Level23EyeStage, startLineDragger, bandanaTE, starLine, bandana1, bandana1Ref, star,
         starRef, sparklesSFX, knifeCutSFX)

  void Setup() override {
    Level23EyeStage::Setup();
    OnDraggedInto(bandanaTE, kTrail, [this] { CutTheBandana(); });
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
    startLineDragger->Deactivate();
    startLineDragger->Hide();
    Move(bandana1, bandana1Ref, 0.7f).OnComplete([this] { alienEyeToucher->Activate(); });
  }
};

REGISTER_COMPONENT(Level23Stage2);

}  // namespace pondero
