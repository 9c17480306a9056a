/*
 * Two drag handlers and one click lead to two endings. Raising the window frame fades the
 * streetlight's glow in step with the height, and reaching the threshold starts the winning
 * routine; clicking the lamp starts the losing one. Both routines begin with PutOutLight, which
 * ends the input and the glow together, and then play out their sounds and poses on timed waits.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The streetlight stays where it is, but the window can be moved up the wall.
class Level155Stage1 : public Stage {
  Ref<Dragger> _windowFrameDragger;
  Ref<Toucher> _streetlightToucher;
  Ref<Sprite> _streetlightRenderer, _streetlightLightRenderer;
  Picture _streetlightBrokenSprite;
  Ref<Object> _lightGlowObj, _frame;
  Ref<Character> _womanAnimator, _policeAnimator;
  float _winYThreshold = 2.5f;
  Sound snoringWomanGirlSFX, windowBreakGlassSFX, heyProtestMaleAngrySFX, stuckWindowCreakSFX;
  FIELDS(Stage, _windowFrameDragger, _streetlightToucher, _streetlightRenderer,
         _streetlightLightRenderer, _streetlightBrokenSprite, _lightGlowObj, _frame, _womanAnimator,
         _policeAnimator, _winYThreshold, snoringWomanGirlSFX, windowBreakGlassSFX,
         heyProtestMaleAngrySFX, stuckWindowCreakSFX)

  static constexpr float kBudged = 0.05f;
  // Height of the frame at Setup. Both the fade and the let-go test measure from it, so it must be
  // read before the first drag.
  float _windowStartY = 0;

  void Prepare() override { _womanAnimator->PlayAnimation("WomanIdle"); }

  void Setup() override {
    _windowStartY = _windowFrameDragger->Position().y;
    On(_windowFrameDragger->onDrag, [this] { OnWindowDrag(); });
    On(_windowFrameDragger->onDragEnded, [this] { OnWindowLetGo(); });
    On(_streetlightToucher->onClick, [this] { StartRoutine(MistakeCoroutine()); });
  }

  void OnWindowDrag() {
    const float y = _windowFrameDragger->Position().y;
    // From a start of 0.5 and a threshold of 2.5, a drag to 1.5 is halfway, so the alpha is 0.5;
    // at the threshold it is 0.
    _streetlightLightRenderer->SetAlpha(1 - InverseLerp(_windowStartY, _winYThreshold, y));
    if (y >= _winYThreshold) StartRoutine(WinCoroutine());
  }

  // Tapped or pushed down, the pane only rattles in its frame: it moves, but upwards.
  void OnWindowLetGo() {
    // The difference is signed. From a start of 0.5, letting go at 0.55 or anywhere lower creaks,
    // while 0.6 counts as moved.
    if (_windowFrameDragger->Position().y > _windowStartY + kBudged) return;
    Play(stuckWindowCreakSFX);
    Shake(_frame, 0.3f, 0.04f);
  }

  void PutOutLight() {
    // Window and lamp are deactivated together, whichever of them led here, as one ending must not
    // be followed by the other.
    _windowFrameDragger->Deactivate();
    _streetlightToucher->Deactivate();
    _streetlightLightRenderer->Hide();
    _lightGlowObj->Hide();
  }

  Routine WinCoroutine() {
    PutOutLight();
    co_await Delay(0.3f);
    Play(snoringWomanGirlSFX);
    _womanAnimator->PlayAnimation("WomanSleeps");
    Complete(1);
  }

  Routine MistakeCoroutine() {
    PutOutLight();
    Play(windowBreakGlassSFX);
    // PutOutLight hides the glow but not the lamp itself, so the broken picture stays in view.
    _streetlightRenderer->image = _streetlightBrokenSprite;
    co_await Delay(0.2f);
    Play(heyProtestMaleAngrySFX);
    _policeAnimator->Show();
    _policeAnimator->PlayAnimation("PoliceIdle");
    co_await Delay(1);
    _womanAnimator->PlayAnimation("WomanHandsUp");
    Mistake(1, 0.5f);
  }
};

REGISTER_COMPONENT(Level155Stage1);

}  // namespace pondero
