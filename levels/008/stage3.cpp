#include "levels/008/bomb_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The wrench opens the bottle. Water the bomb twice, with five seconds of patience in between.
class Level8Stage3 : public Level8BombStage {
  static constexpr auto kWrench = "CustomTag6";
  static constexpr float kSoakSeconds = 5;

  Ref<Dragger> bottleDragger, wrenchDragger;
  Ref<TriggerEmitter> bombsTE, bottleTE;
  Ref<Object> pourWaterRef, bottleStartRef, bottleCapOpenRef, bottleWater;
  Ref<Object> wrenchStartRef, wrenchOpenRef1, wrenchOpenRef2;
  Sound turnCreakValveSFX, waterSpillFillSFX, forkClankSFX;
  FIELDS(Level8BombStage, bottleDragger, wrenchDragger, bombsTE, bottleTE, pourWaterRef,
         bottleStartRef, bottleCapOpenRef, bottleWater, wrenchStartRef, wrenchOpenRef1,
         wrenchOpenRef2, turnCreakValveSFX, waterSpillFillSFX, forkClankSFX)

  int waterPourCounter = 0;
  bool bottleCapIsRemoved = false, secondWaterPourIsReady = false, capIsTurning = false;

  void Prepare() override {
    Level8BombStage::Prepare();
    for (const auto& wire : cableTES) ShowCut(wire);
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {bottleDragger, wrenchDragger})
      RefuseWhenDroppedInVain(*this, thing);
    StartRoutine(CountDown());
    On(bookSwiper->onPress, [this] { TurnPage(); });
    OnDraggedInto(bottleTE, kWrench, [this] { StartRoutine(OpenCap()); });
    // Only the bottle in hand counts: not the one that pours, nor one that slides home past it.
    // Let go on the bomb while the wrench still turns its cap, it waits there until the cap is off.
    TakeWhenReady(
        *this, bombsTE, bottleDragger, [this] { return !capIsTurning; },
        [this] {
          if (bottleCapIsRemoved && bottleDragger->IsActive()) {
            StartRoutine(Pour());
          } else {
            // Capped, it only clinks against the bomb: nothing comes out.
            Play(forkClankSFX);
            ShakeRotation(bottleDragger, 0.4f, 12);
          }
        });
  }

  Routine OpenCap() {
    capIsTurning = true;
    bottleTE->Deactivate();
    Play(turnCreakValveSFX);
    wrenchDragger->Deactivate();
    for (int step = 0; step < 4; ++step) {
      if (step > 0) co_await Delay(0.15f);
      co_await MoveAndRotate(wrenchDragger, step % 2 == 0 ? wrenchOpenRef1 : wrenchOpenRef2, 0.2f);
    }
    MoveAndRotate(wrenchDragger, wrenchStartRef, 0.2f);
    const auto cap = bottleDragger->Child(0);
    cap->SetParent(bottleCapOpenRef);
    LocalMove(cap, {}, 0.2f);
    bottleCapIsRemoved = true;
    capIsTurning = false;
  }

  Routine Pour() {
    co_await Tip(bottleDragger, pourWaterRef);
    Play(waterSpillFillSFX);
    bottleWater->Show();
    co_await Delay(0.4f);
    bottleWater->Hide();
    MoveAndRotate(bottleDragger, bottleStartRef, 0.2f).OnComplete([this] {
      bottleDragger->Activate();
    });
    if (++waterPourCounter == 1) {
      WaitAndDo(kSoakSeconds, [this] { secondWaterPourIsReady = true; });
    } else {
      secondWaterPourIsReady ? Defuse() : Explode();
    }
  }

  // Soaked through, the bomb goes dark and quiet.
  void Defuse() {
    Complete(0.6f);
    bombCounterText->text = "--";
    Tint(bombCounterText, Color::Rgb(0x9B9B9A), 0.4f);
    PunchScale(bomb, 0.08f, 0.5f, 3);
  }
};

REGISTER_COMPONENT(Level8Stage3);

}  // namespace pondero
