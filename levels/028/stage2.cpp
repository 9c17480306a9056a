#include "levels/028/bedroom_stage.h"

namespace pondero {

// The sun in the painting shines in his eyes. There is a moon behind the shutters. The sun
// itself is painted on, and only wobbles when pulled at.
class Level28Stage2 : public Level28BedroomStage {
  static constexpr auto kMoon = "CustomTag1";

  Ref<Toucher> _window, _disc;
  Ref<TriggerEmitter> _painting, _manTrigger;
  Ref<Object> _openWindow, _moonInPainting, _sun;
  Sound windowOpenSFX, rubTickleClothPolishWipeSFX;
  FIELDS(Level28BedroomStage, _window, _disc, _painting, _manTrigger, _openWindow, _moonInPainting,
         _sun, windowOpenSFX, rubTickleClothPolishWipeSFX)

  void Setup() override {
    Level28BedroomStage::Setup();
    On(_window->onClick, [this] {
      Play(windowOpenSFX);
      ReplaceWith(_window, _openWindow);
    });
    On(_disc->onPress, [this] {
      Play(rubTickleClothPolishWipeSFX);
      PunchScale(_disc, 0.15f, 0.4f);
    });
    OnEnter(_painting, kMoon, [this](auto moon) {
      ReplaceWith(moon, _moonInPainting);
      _sun->Hide();
      Complete(FallAsleep());
    });
    OnEnter(_manTrigger, kBat, [this](auto bat) { KnockOut(_manTrigger, bat); });
    On(_clock->onClick, [this] {
      Shake(_clock, 1, 0.2f, {.vibrato = 1});
      RingAlarm();
    });
    RefuseDropsInVain();
  }
};

REGISTER_COMPONENT(Level28Stage2);

}  // namespace pondero
