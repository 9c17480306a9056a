#include "levels/024/workshop_stage.h"

namespace pondero {

// The battery is flat until it gets the lightning bolt from the warning sign: before, the car only
// splutters.
class Level24Stage1 : public Level24WorkshopStage {
  static constexpr auto kPower = "CustomTag1", kBattery = "CustomTag2";
  static constexpr Vec2 kCrossOverHammer{0.2f, 1.6f};

  Ref<TriggerEmitter> _battery;
  Ref<Dragger> _batteryDragger;
  Ref<Toucher> _carToucher;
  Ref<Object> _carInFlame, _light, _sparkOnBattery;
  Sound electricityBoostPowerupSFX, carHornOldSFX, windowBreakGlassSFX, robotFailureMalfunctionSFX;
  FIELDS(Level24WorkshopStage, _battery, _batteryDragger, _carToucher, _carInFlame, _light,
         _sparkOnBattery, electricityBoostPowerupSFX, carHornOldSFX, windowBreakGlassSFX,
         robotFailureMalfunctionSFX)
  bool _isCharged = false;
  Tween _splutter;

  void Setup() override {
    OnEnter(_battery, kPower, [this](auto power) {
      Play(electricityBoostPowerupSFX);
      power->Hide();
      _isCharged = true;
      _sparkOnBattery->Show();
    });
    OnEnter(_car, kBattery, [this](auto battery) {
      if (!_isCharged) return Splutter();
      Play(carHornOldSFX);
      battery->Hide();
      _light->Show();
      Complete();
    });
    SawRuins(1);
    OnEnter(_car, kHammer, [this](auto hammer) {
      Play(windowBreakGlassSFX);
      HammerRuins(hammer, 2);
    });
    // The candle, its flame gone, tells what lit the car, and the sign beside it has the bolt:
    // the cross goes over the hammer, which has no part in this.
    FireRuins(_carInFlame, 3, kCrossOverHammer);
    // Turning the key, so to speak, gets what the flat battery gets.
    On(_carToucher->onPress, [this] {
      if (IsPlaying()) Splutter();
    });
    // The flat battery has spluttered at the car already.
    RefuseDropsInVain(_batteryDragger, _car);
  }

  void Splutter() {
    if (_splutter.IsActive()) return;
    Play(robotFailureMalfunctionSFX);
    _splutter = Shake(_carNormal, 0.5f, 0.06f);
  }
};

REGISTER_COMPONENT(Level24Stage1);

}  // namespace pondero
