#include "game/level/tools/shake_detector.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// Ketchup comes out only with a shake of the phone, and the plate had better be under it.
class Level158Stage3 : public HintedStage {
  static constexpr auto kKetchup = "CustomTag1";

  Ref<Object> _fallingKetchup;
  Ref<ShakeDetector> _shaker;
  Ref<TriggerEmitter> _plateTrigger;
  Ref<Dragger> _plateDragger;
  Ref<BoxCollider> _splash;
  Ref<Sprite> _shakeHintSign;
  Ref<Character> _boy;
  Sound squirtKetchupMayoSFX;
  FIELDS(HintedStage, _fallingKetchup, _shaker, _plateTrigger, _plateDragger, _splash,
         _shakeHintSign, _boy, squirtKetchupMayoSFX)

  bool _onPlate = false;

  void Setup() override {
    OnEnter(_plateTrigger, kKetchup, [this] { _onPlate = true; });
    AddListenerOnce(*this, _shaker->onShake, [this] { Squirt(); });
    RestartHint();
  }

  void ShowHint() override {
    _shakeHintSign->SetLocalAngle(-15);
    HintSign(_shakeHintSign, LocalRotate(_shakeHintSign, 12, 0.25f)
                                 .SetEase(Ease::InOutSine)
                                 .SetLoops(kForever, LoopType::Yoyo));
  }

  // Where the plate stands as the ketchup comes out decides it: it can no longer be slid under the
  // stream, nor away from it.
  void Squirt() {
    CancelHint();
    DisableInputs();
    _plateDragger->Deactivate();
    Play(squirtKetchupMayoSFX);
    _splash->SetEnabled(true);
    _fallingKetchup->Show();
    WaitAndDo(1.5f, [this] {
      _boy->PlayAnimation(_onPlate ? "cheer" : "cry");
      _onPlate ? Complete() : Mistake(1);
    });
  }
};

REGISTER_COMPONENT(Level158Stage3);

}  // namespace pondero
