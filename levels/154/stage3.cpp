/*
 * Makes the player pierce the can with the nail before watering the flower with it. One flag, set
 * at the end of the piercing, decides both what the can does at the flower and where the hint
 * points. The can used too early and the glass of water each end in a mistake, while the pierced
 * can brings the flower to bloom and wins.
 */
#include "levels/154/glass_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The watering can has no holes until the nail makes some.
class Level154Stage3 : public Level154GlassStage {
  static constexpr auto kCan = "CustomTag1", kFlower = "CustomTag2";
  static constexpr float kCanTilt = 20;

  Ref<Object> _flowerDefault, _flowerBloomed, _flowerCrushed;
  Ref<Dragger> _nailDragger, _canDragger;
  Ref<TriggerEmitter> _nailTriggerEmitter, _canTriggerEmitter, _waterGlassTriggerEmitter;
  Ref<Object> _nailOnWaterCan, _wateringCanPoint, _canWater, _canHoles, _nailDragHintEndAnchor;
  Sound anvilHammerHitsSFX, rainQuickSFX, sparklesSFX;
  FIELDS(Level154GlassStage, _flowerDefault, _flowerBloomed, _flowerCrushed, _nailDragger,
         _canDragger, _nailTriggerEmitter, _canTriggerEmitter, _waterGlassTriggerEmitter,
         _nailOnWaterCan, _wateringCanPoint, _canWater, _canHoles, _nailDragHintEndAnchor,
         anvilHammerHitsSFX, rainQuickSFX, sparklesSFX)

  bool _canPierced = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_canDragger, _waterGlassDragger})
      RefuseWhenDroppedInVain(*this, thing);
    OnTouches(_nailTriggerEmitter, kCan, [this] { return Pierce(); });
    RefuseWhenDroppedInVain(*this, _nailDragger);
    // The flag is read at each touch and not in Setup, so the same can fails before the nail and
    // works after it.
    OnTouches(_canTriggerEmitter, kFlower, [this] { return _canPierced ? Water() : TipInVain(); });
    OnTouches(_waterGlassTriggerEmitter, kFlower, [this] { return Flood(); });
    RestartHintOnDrag({_nailDragger, _canDragger, _waterGlassDragger});
    RestartHint();
  }

  void ShowHint() override {
    if (_canPierced) {
      HintDrag(_canDragger->Position(), _flowerDefault->Position());
    } else {
      HintDrag(_nailDragger->Position(), _nailDragHintEndAnchor->Position());
    }
  }

  Routine Pierce() {
    ReplaceWith(_nailDragger, _nailOnWaterCan);
    Play(anvilHammerHitsSFX);
    co_await Shake(_nailOnWaterCan, 0.8f, 0.2f, {.vibrato = 20}).SetDelay(0.1f);
    ReplaceWith(_nailOnWaterCan, _canHoles);
    // Set only after the shake and the swap to the holes, so that the can does not count as
    // pierced while the nail is still going in.
    _canPierced = true;
    // The stage goes on from here, unlike the other touches, which end in Complete or Mistake, so
    // this routine has to give the inputs back itself.
    EnableInputs();
    RestartHint();
  }

  Routine TipInVain() {
    co_await TakeTo(_canDragger, _wateringCanPoint);
    co_await Rotate(_canDragger, kCanTilt, 0.2f);
    co_await Shake(_canDragger, 0.5f, 0.05f);
    // Turned upright before it goes home, or it would stand there tilted by 20 degrees.
    co_await Rotate(_canDragger, 0, 0.2f);
    _canDragger->ResetPosition();
    Mistake(1, 0.5f);
  }

  Routine Water() {
    co_await TakeTo(_canDragger, _wateringCanPoint);
    co_await Rotate(_canDragger, kCanTilt, 0.3f);
    Play(rainQuickSFX);
    co_await GrowIn(_canWater, 0.3f);
    // The can is back and its water gone before the flower changes, which leaves the bloom in
    // plain view.
    PutBack(_canDragger, _canWater);
    Play(sparklesSFX);
    ReplaceWith(_flowerDefault, _flowerBloomed);
    // Relative, so a flower at scale 1 ends at 1.1.
    co_await ScaleTo(_flowerBloomed, 0.1f, 0.3f).SetRelative().SetEase(Ease::OutBack);
    Complete(0.5f);
  }

  Routine Flood() {
    co_await PourGlass(45);
    // Leaves the water on the flower for a moment before the crushed one takes its place.
    co_await Delay(0.3f);
    ReplaceWith(_flowerDefault, _flowerCrushed);
    PutBack(_waterGlassDragger, _water);
    co_await Delay(0.3f);
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level154Stage3);

}  // namespace pondero
