#include "levels/024/workshop_stage.h"

namespace pondero {

// The can sprays grey, but once the candle's flame has lit it, it sprays flames. Knocked against
// the candle itself, it only clinks.
class Level24Stage2 : public Level24WorkshopStage {
  static constexpr auto kFlame = "CustomTag1", kSpray = "CustomTag2";

  Ref<TriggerEmitter> _spray, _candle;
  Ref<Dragger> _sprayDragger;
  Ref<Object> _flamedCar, _greyCar, _animatedSpray, _flameOnSpray, _flameOnAnimatedSpray;
  Sound igniteFireStartSFX, sprayBottleSFX, metalHitPipeSFX;
  FIELDS(Level24WorkshopStage, _spray, _sprayDragger, _candle, _flamedCar, _greyCar, _animatedSpray,
         _flameOnSpray, _flameOnAnimatedSpray, igniteFireStartSFX, sprayBottleSFX, metalHitPipeSFX)
  bool _isFlamed = false;

  void Setup() override {
    OnEnter(_spray, kFlame, [this](auto flame) {
      Play(igniteFireStartSFX);
      ReplaceWith(flame, _flameOnSpray);
      _isFlamed = true;
      _flameOnAnimatedSpray->Show();
    });
    OnEnter(_car, kSpray, [this](auto can) {
      ReplaceWith(can, _animatedSpray);
      _isFlamed ? PaintFlames() : PaintGrey();
    });
    OnDraggedInto(_candle, kSpray, [this] {
      Play(metalHitPipeSFX);
      ShakeRotation(_candle, 0.4f, 6);
    });
    SawRuins(2);
    OnEnter(_car, kHammer, [this](auto hammer) { HammerRuins(hammer, 3); });
    // The can has clinked against the candle already.
    RefuseDropsInVain(_sprayDragger, _candle);
  }

  void PaintFlames() {
    Play(sprayBottleSFX);
    _car->Deactivate();
    Complete(2);
    WaitAndDo(2, [this] { ReplaceWith(_carNormal, _flamedCar); });
  }

  void PaintGrey() {
    ReplaceWith(_car, _greyCar);
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level24Stage2);

}  // namespace pondero
