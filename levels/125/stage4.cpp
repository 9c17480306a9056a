#include "game/core/helpers/lists.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The rocket's buttons, to be pressed in the order of the countdown. Each carries its place; the
// second right press brings out a second row, the fourth the launch button, and the press of the
// last place launches the rocket. A press out of turn is a mistake.
class Level125Stage4 : public Stage {
 public:
  struct ButtonInfo {
    Ref<pondero::Toucher> Toucher;
    Ref<Object> VisualTransform;
    int TouchOrder = 0;
    RECORD_FIELDS(Toucher, VisualTransform, TouchOrder)
  };

 private:
  Sound clickSFX, dingSFX;
  Ref<Object> _4WayButtonGroup2, _singleCenterButton;
  List<ButtonInfo> _buttonInfos;
  // The rocket on its pad, that lifts off or only coughs smoke.
  Ref<Object> rocket, rocketFlame, rocketSmoke;
  Ref<Toucher> rocketToucher;
  Sound liftOffSFX, fizzleSFX;
  FIELDS(Stage, clickSFX, dingSFX, _4WayButtonGroup2, _singleCenterButton, _buttonInfos, rocket,
         rocketFlame, rocketSmoke, rocketToucher, liftOffSFX, fizzleSFX)

  int _currentTouchOrder = 0, _maxTouchOrder = 0;

  void Prepare() override {
    _4WayButtonGroup2->Hide();
    _singleCenterButton->Hide();
    rocketFlame->Hide();
    rocketSmoke->Hide();
    _maxTouchOrder = Max(_buttonInfos, [](const ButtonInfo& b) { return b.TouchOrder; }).TouchOrder;
  }

  void Setup() override {
    // Tapped, the rocket only wags: it goes when the countdown says.
    On(rocketToucher->onPress, [this] { Refuse(rocket); });
    for (int i = 0; i < _buttonInfos.Count(); ++i) {
      const auto& toucher = _buttonInfos[i].Toucher;
      On(toucher->onClick, [this, i] { OnAnyButtonClicked(i); });
      On(toucher->onPress, [this, i] { OnAnyButtonDown(i); });
      On(toucher->onRelease, [this, i] { OnAnyButtonUp(i); });
      On(toucher->onExit, [this, i] { OnAnyButtonUp(i); });
    }
  }

  void OnAnyButtonDown(int i) { _buttonInfos[i].VisualTransform->SetScale(0.9f); }
  void OnAnyButtonUp(int i) { _buttonInfos[i].VisualTransform->SetScale(1); }

  void OnAnyButtonClicked(int i) {
    const int order = _buttonInfos[i].TouchOrder;
    ++_currentTouchOrder;
    Play(clickSFX);
    if (order != _currentTouchOrder) {
      Fizzle();
      Mistake(0, 1);
    } else if (order == _maxTouchOrder) {
      LiftOff();
      Complete(1);
    } else if (order == 4) {
      _singleCenterButton->Show();
      Play(dingSFX);
    } else if (order == 2) {
      _4WayButtonGroup2->Show();
      Play(dingSFX);
    }
  }

  // A wrong button: the engine coughs a puff of smoke and the rocket stays put.
  void Fizzle() {
    Play(fizzleSFX);
    rocketSmoke->Show();
    ScaleTo(rocketSmoke, 0, 0.4f).From();
    Shake(rocket, 0.6f, 0.06f, {.vibrato = 30});
  }

  void LiftOff() {
    Play(liftOffSFX);
    rocketFlame->Show();
    PunchScale(rocketFlame, 0.2f, 1, 12);
    // It rises out of sight into the sky rather than across the question.
    MoveBy(rocket, Vec3{0, 2.5f, 0}, 1.2f).SetEase(Ease::InQuad).SetDelay(0.3f);
    FadeAll(rocket, 0, 0.5f).SetDelay(1);
  }
};

REGISTER_COMPONENT(Level125Stage4);

}  // namespace pondero
