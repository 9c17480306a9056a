/*
 * Gives the player ten seconds in which dragging the number onto the bomb wins. Water, a cut wire
 * and the end of the ticking all go through Detonate instead, which zeroes the counter and
 * explodes. Whichever ending comes first stands, because Detonate and Explode do nothing once play
 * is over.
 */
#include "levels/008/bomb_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Ten seconds are too few. The manual has ninety-nine, and they come off the page.
class Level8Stage1 : public Level8BombStage {
  static constexpr auto kPliers = "CustomTag2", kBottle = "CustomTag3", kNumber = "CustomTag4";
  static constexpr int counterStartAmount = 10;

  Ref<Dragger> bottleDragger, pliersDragger, counterTextDragger;
  Ref<TriggerEmitter> bombsTE;
  Ref<Object> pourWaterRef, pliersStartRef;
  Sound countdownTickSFX, popSFX;
  FIELDS(Level8BombStage, bottleDragger, pliersDragger, counterTextDragger, bombsTE, pourWaterRef,
         pliersStartRef, countdownTickSFX, popSFX)

  void Prepare() override {
    Level8BombStage::Prepare();
    // Must follow the base call, which writes 99 into the same text.
    ShowCounter(counterStartAmount);
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {bottleDragger, pliersDragger, counterTextDragger})
      RefuseWhenDroppedInVain(*this, thing);
    StartRoutine(Tick());
    On(bookSwiper->onPress, [this] { TurnPage(); });
    OnDraggedInto(bombsTE, kBottle, [this] { PourWater(); });
    OnDraggedInto(bombsTE, kNumber, [this] { HackCounter(); });
    for (const auto& wire : cableTES) OnDraggedInto(wire, kPliers, [this, wire] { Cut(wire); });
  }

  // Shows 10 at once and 1 after nine seconds, then detonates at ten. The check after the delay
  // keeps a finished stage's counter from being overwritten.
  Routine Tick() {
    for (int seconds = counterStartAmount; seconds > 0; --seconds) {
      Play(countdownTickSFX);
      ShowCounter(seconds);
      co_await Delay(1);
      if (!IsPlaying()) co_return;
    }
    Detonate();
  }

  void Detonate() {
    if (IsPlaying()) ShowCounter(0);
    Explode();
  }

  void PourWater() {
    // Tip deactivates the bottle, so one that is already pouring cannot start a second pour.
    if (!bottleDragger->IsActive()) return;
    pliersDragger->Deactivate();
    const auto stream = bottleDragger->Child(1);
    const TweenSequence pour = Tip(bottleDragger, pourWaterRef);
    pour.Call([this, stream] { ReplaceWith(bottleDragger->Child(0), stream); });
    // Adds to the sequence Tip returned: the stream appears at 0.7 seconds and the bomb goes off
    // at 1.1, unless the ticking ends first.
    pour.Wait(0.4f).Call([this, stream] {
      stream->Hide();
      Detonate();
    });
  }

  void HackCounter() {
    Play(popSFX);
    counterTextDragger->Deactivate();
    counterTextDragger->Hide();
    ShowCounter(kFullCounter);
    Complete();
  }

  void Cut(const Ref<Object>& wire) {
    Detonate();
    Move(pliersDragger, pliersStartRef, 0.2f);
    ShowCut(wire);
  }
};

REGISTER_COMPONENT(Level8Stage1);

}  // namespace pondero
