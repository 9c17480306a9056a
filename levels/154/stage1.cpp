/*
 * Wins when the battery is dragged far enough from its start or off the phone. Water on the phone
 * and scissors on the cable each play their own opening and then share one explosion that ends in
 * a mistake. The phone shakes from Setup on, and both the win and the explosion stop it.
 */
#include "levels/154/glass_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The battery can be dragged right off the phone's screen.
class Level154Stage1 : public Level154GlassStage {
  static constexpr auto kPhone = "CustomTag1", kCable = "CustomTag2";

  Ref<Object> _phone, _call, _switchedOff, _brokenCable, _explosion, _electricEffects,
      _scissorsOpen;
  Ref<Sprite> _spilledWaterRenderer;
  Ref<Dragger> _batteryIndicatorDragger, _scissorsDragger;
  Ref<Toucher> _callerToucher;
  Ref<TriggerEmitter> _waterGlassTrigger, _scissorsTrigger;
  float _batteryDragCompleteDistance = 1;
  Sound slideDownFastSFX, electricShockSFX, bombExplosionSFX, clickShortDingSFX;
  FIELDS(Level154GlassStage, _phone, _call, _switchedOff, _brokenCable, _explosion,
         _electricEffects, _scissorsOpen, _spilledWaterRenderer, _batteryIndicatorDragger,
         _scissorsDragger, _callerToucher, _waterGlassTrigger, _scissorsTrigger,
         _batteryDragCompleteDistance, slideDownFastSFX, electricShockSFX, bombExplosionSFX,
         clickShortDingSFX)

  Tween _phoneShakeTween;
  Vec3 _batteryInitialPosition;

  // Kept before any drag, as the distance is measured from here and not from where the last drag
  // began.
  void Prepare() override { _batteryInitialPosition = _batteryIndicatorDragger->Position(); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {_batteryIndicatorDragger, _scissorsDragger, _waterGlassDragger})
      RefuseWhenDroppedInVain(*this, thing);
    _phoneShakeTween = Shake(_phone, 1, 0.05f).SetLoops(kForever);
    On(_batteryIndicatorDragger->onDrag, [this] { OnBatteryIndicatorDrag(); });
    OnTouches(_waterGlassTrigger, kPhone, [this] { return Drench(); });
    OnTouches(_scissorsTrigger, kCable, [this] { return CutCable(); });
    // The bell on the screen only dings when tapped: this phone takes no calls.
    On(_callerToucher->onPress, [this] {
      Play(clickShortDingSFX);
      PunchScale(_callerToucher, 0.2f, 0.4f);
    });
  }

  void OnBatteryIndicatorDrag() {
    const Vec3 at = _batteryIndicatorDragger->Position();
    // Far enough, or out past the edge of the phone, as the hint has it.
    const bool offThePhone = !_phone->Get<Collider>()->Bounds().Contains(at.XY());
    // Either condition is enough. With the default distance of 1, a battery moved by 0.3 and 0.4
    // has gone 0.5 and must go on, unless that already takes it outside the phone's bounds; moved
    // by 0.9 and 1.2 it has gone 1.5 and wins.
    if ((at - _batteryInitialPosition).Length() < _batteryDragCompleteDistance && !offThePhone)
      return;
    _phoneShakeTween.Kill();
    _call->Hide();
    _switchedOff->Show();
    Play(slideDownFastSFX);
    // Switched off before it shrinks, since this runs on drag events and a further one would
    // complete the stage again.
    _batteryIndicatorDragger->Deactivate();
    ScaleTo(_batteryIndicatorDragger, 0, 0.3f);
    Complete(0.5f);
  }

  Routine Drench() {
    co_await PourGlass(-45);
    // Not awaited, so the puddle fades in from nothing during the same 0.3 seconds in which it
    // grows.
    Fade(_spilledWaterRenderer, 0, 0.3f).From();
    co_await GrowIn(_spilledWaterRenderer, 0.3f);
    PutBack(_waterGlassDragger, _water);
    co_await PhoneExplodeCoroutine();
  }

  Routine CutCable() {
    co_await Snip(_scissorsDragger, _scissorsOpen);
    _brokenCable->Show();
    co_await PhoneExplodeCoroutine();
  }

  Routine PhoneExplodeCoroutine() {
    // The shake loops forever and would go on through the explosion if it were not killed.
    _phoneShakeTween.Kill();
    _electricEffects->Show();
    Play(electricShockSFX);
    co_await Delay(0.3f);
    Play(bombExplosionSFX);
    co_await GrowIn(_explosion, 0.5f);
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level154Stage1);

}  // namespace pondero
