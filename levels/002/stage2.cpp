#include "levels/002/sleeper_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He has sunglasses now. The bat is good for something after all: the crate holds a ticking alarm
// clock. The crate jolts with each tick, for those who play without sound. The clock cannot be got
// at until the crate is broken: pressed by hand, the crate only wags.
class Level2Stage2 : public Level2SleeperStage {
  Ref<TriggerEmitter> boxTE;
  Ref<Dragger> clockDragger;
  Ref<Toucher> crateToucher;
  Ref<Object> batHitBoxRef, clockRef1, alarmSign, pieces, crate;
  Sound crateBreakWoodSFX, alarmClockRingSFX, yawnMaleSFX, countdownTickSFX;
  FIELDS(Level2SleeperStage, boxTE, clockDragger, crateToucher, batHitBoxRef, clockRef1, alarmSign,
         pieces, crate, crateBreakWoodSFX, alarmClockRingSFX, yawnMaleSFX, countdownTickSFX)

  Tween _ticking;

  void Prepare() override { character->PlayAnimation("ManSleepingSunglassesOn"); }

  void Setup() override {
    StartSleeping({.batTurnSeconds = 0.15f});
    OnDraggedInto(boxTE, kBat, [this](auto batCollider) { BreakBox(batCollider); });
    OnDraggedInto(humanTE, kGoodThing, [this] { RingAlarm(); });
    On(crateToucher->onPress, [this] {
      if (boxTE->IsActive()) Refuse(boxTE);
    });
    RefuseWhenDroppedInVain(*this, clockDragger);
    _ticking = Sequence()
                   .Call([this] { Play(countdownTickSFX); })
                   .Append(ShakeRotation(crate, 0.2f, 5))
                   .Wait(0.8f)
                   .SetLoops(kForever);
  }

  void OnDeactivate() override { _ticking.Kill(); }

  void BreakBox(Ref<Collider> batCollider) {
    _ticking.Kill();
    boxTE->Deactivate();
    DestroyComponent(boxTE->Get<Collider>());
    batCollider->SetEnabled(false);
    const auto smash = [this] {
      Play(crateBreakWoodSFX);
      ReplaceWith(boxTE->Child(0), pieces);
      clockDragger->Activate();
    };
    Swing(batHitBoxRef, 0.25f, smash).Call([this, batCollider] {
      batCollider->SetEnabled(true);
      baseballBatDragger->Activate();
    });
  }

  void RingAlarm() {
    Complete(1);
    clockDragger->Deactivate();
    const SoundHandle alarm = Play(alarmClockRingSFX);
    const TweenSequence ringing = Sequence().Append(Move(clockDragger, clockRef1, 0.2f));
    for (int flash = 0; flash < 4; ++flash) {
      if (flash > 0) ringing.Wait(0.1f);
      ringing.Call([this] { alarmSign->Show(); }).Wait(0.1f).Call([this] { alarmSign->Hide(); });
    }
    ringing.Call([this, alarm] {
      alarm.Stop();
      Wake("ManAngry", yawnMaleSFX);
    });
  }
};

REGISTER_COMPONENT(Level2Stage2);

}  // namespace pondero
