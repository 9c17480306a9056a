/*
 * Steps a laptop from closed to a first screen, a settings dialog and a final screen, and judges
 * what is dropped on the mouse or the bomb. The flags for laptop on and dialog open decide which
 * clicks count, and the open and close methods change them together with the visible objects.
 * Trigger events only record what the tick and the cross lie over; the drag-end handlers act on
 * it. Once a mistake is flagged, the click and drag-end handlers return early, so an explosion is
 * not followed by a second result.
 */
#include "levels/095/laptop_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The laptop wants its settings confirmed with a click. The power and wifi buttons only switch it
// off again; the settings dialog's tick, dragged onto the mouse, is the click. The tick on the
// bomb blows up the laptop, and the cross on the mouse blows up the mouse.
class Level95Stage5 : public Level95LaptopStage {
  static constexpr auto QUILL_IDLE_ANIM_STATE = "DrQuillIdle5",
                        QUILL_HAPPY_ANIM_STATE = "DrQuillHappy2",
                        QUILL_EXPLOSION_ANIM_STATE = "DrQuillExplosion";

  Ref<Character> quillAnimatorController;
  Ref<Object> laptopClosed, laptopScreen1, laptopScreen2, laptopScreen3;
  Ref<Object> checkButton, cancelButton, mouse, explosionLaptopEffect, explosionMouseEffect;
  Ref<Toucher> powerOnButton, powerButton, settingsButton, wifiButton;
  Ref<Dragger> checkButtonDragger, cancelButtonDragger;
  Ref<TriggerEmitter> mouseTriggerEmitter, bombTriggerEmitter;
  Sound powerButtonSFX, screenClickSFX, laptopExplosionSFX, quillHappySFX;
  FIELDS(Level95LaptopStage, quillAnimatorController, laptopClosed, laptopScreen1, laptopScreen2,
         laptopScreen3, checkButton, cancelButton, mouse, explosionLaptopEffect,
         explosionMouseEffect, powerOnButton, powerButton, settingsButton, wifiButton,
         checkButtonDragger, cancelButtonDragger, mouseTriggerEmitter, bombTriggerEmitter,
         powerButtonSFX, screenClickSFX, laptopExplosionSFX, quillHappySFX)

  bool _isLaptopOn = false, _isScreen2Open = false, _isMistakeTriggered = false;
  // Written by trigger events and acted on only when a drag ends. Carrying the tick across the
  // bomb on the way to the mouse therefore costs nothing; what counts is where it is let go. The
  // cross over the bomb has no flag, as that drop has no outcome of its own.
  bool _checkButtonOverMouse = false, _cancelButtonOverMouse = false, _checkButtonOverBomb = false;

  // These three belong to the first screen and are shown and hidden as one group: OpenLaptop shows
  // them, while OpenScreen2 and CloseLaptop hide them.
  std::array<Ref<Object>, 3> ScreenButtons() const {
    return {powerButton->GetObject(), settingsButton->GetObject(), wifiButton->GetObject()};
  }

  void Prepare() override {
    quillAnimatorController->PlayAnimation(QUILL_IDLE_ANIM_STATE);
    laptopClosed->Show();
    for (const auto& thing : {laptopScreen1, laptopScreen2, laptopScreen3, checkButton,
                              cancelButton, explosionLaptopEffect, explosionMouseEffect})
      thing->Hide();
    for (const auto& button : ScreenButtons()) button->Hide();
  }

  void Setup() override {
    _isLaptopOn = _isScreen2Open = _isMistakeTriggered = false;
    On(powerOnButton->onClick, [this] { OnPowerOnButtonClicked(); });
    On(powerButton->onClick, [this] { OnPowerButtonClicked(); });
    On(settingsButton->onClick, [this] { OnSettingsButtonClicked(); });
    On(wifiButton->onClick, [this] { OnWifiButtonClicked(); });
    On(checkButtonDragger->onDragEnded, [this] { OnCheckButtonDragEnded(); });
    On(cancelButtonDragger->onDragEnded, [this] { OnCancelButtonDragEnded(); });
    const auto check = ColliderOf(checkButtonDragger), cancel = ColliderOf(cancelButtonDragger);
    // One emitter serves two buttons, and their flags are kept apart because the tick wins here
    // and the cross explodes. Other colliders match neither test and change nothing.
    On(mouseTriggerEmitter->onTriggerEnter2D, [this, check, cancel](Ref<Collider> other) {
      if (other == check)
        _checkButtonOverMouse = true;
      else if (other == cancel)
        _cancelButtonOverMouse = true;
    });
    // Leaving must clear the flag, or a tick that had once touched the mouse would win wherever it
    // was dropped later.
    On(mouseTriggerEmitter->onTriggerExit2D, [this, check, cancel](Ref<Collider> other) {
      if (other == check)
        _checkButtonOverMouse = false;
      else if (other == cancel)
        _cancelButtonOverMouse = false;
    });
    TrackOver(bombTriggerEmitter, check, _checkButtonOverBomb);
    // A dialog button let go anywhere else slides back into the dialog; a tap on it with the
    // finger is not the click the laptop waits for, nor is a tap on the mouse.
    for (const auto& button : {checkButtonDragger, cancelButtonDragger}) {
      RefuseWhenDroppedInVain(*this, button);
      On(button->GetObject()->Get<Toucher>()->onClick, [this, button] {
        if (!_isMistakeTriggered && button->IsActive() && IsAtHome(button))
          Refuse(button->GetObject());
      });
    }
    On(mouse->Get<Toucher>()->onPress, [this] {
      if (!_isMistakeTriggered) Refuse(mouse);
    });
    // This listens to the press, which comes before the click that opens the laptop. On the tap
    // that switches it on, the flag is still false and nothing is refused; later presses find it
    // true.
    On(powerOnButton->onPress, [this] {
      if (_isLaptopOn && !_isMistakeTriggered) Refuse(powerOnButton->GetObject());
    });
  }

  // Tells a tap on a resting button from the end of a drag. Depth is ignored and a small drift
  // allowed: 0.03 off on both axes is about 0.042 away and still home, while 0.04 on both is about
  // 0.057 and is not.
  static bool IsAtHome(const Ref<Dragger>& dragger) {
    return Distance(dragger->LocalPosition().XY(), dragger->InitialPosition().XY()) < 0.05f;
  }

  void OnPowerOnButtonClicked() {
    // Without the test for a laptop already on, a click while the dialog is up would bring the
    // first screen and its buttons back alongside it.
    if (_isMistakeTriggered || _isLaptopOn) return;
    Play(powerButtonSFX);
    OpenLaptop();
  }

  void OnPowerButtonClicked() { SwitchOff(); }
  void OnWifiButtonClicked() { SwitchOff(); }

  void SwitchOff() {
    if (!_isLaptopOn || _isMistakeTriggered) return;
    Play(screenClickSFX);
    CloseLaptop();
  }

  void OnSettingsButtonClicked() {
    if (!_isLaptopOn || _isScreen2Open || _isMistakeTriggered) return;
    Play(screenClickSFX);
    OpenScreen2();
  }

  void OpenLaptop() {
    laptopClosed->Hide();
    laptopScreen1->Show();
    for (const auto& button : ScreenButtons()) button->Show();
    _isLaptopOn = true;
  }

  // Goes back to the state OpenLaptop starts from, whichever screen was up. The dialog flag has to
  // fall too: left set, it would make OnSettingsButtonClicked ignore the settings button after the
  // next power-on. The tick and the cross are hidden in either case.
  void CloseLaptop() {
    if (_isScreen2Open) {
      laptopScreen2->Hide();
      laptopClosed->Show();
      _isScreen2Open = false;
    }
    laptopScreen1->Hide();
    laptopClosed->Show();
    _isLaptopOn = false;
    for (const auto& button : ScreenButtons()) button->Hide();
    checkButtonDragger->GetObject()->Hide();
    cancelButtonDragger->GetObject()->Hide();
  }

  void OpenScreen2() {
    laptopScreen1->Hide();
    laptopScreen2->Show();
    checkButtonDragger->GetObject()->Show();
    cancelButtonDragger->GetObject()->Show();
    for (const auto& button : ScreenButtons()) button->Hide();
    _isScreen2Open = true;
  }

  void OnCheckButtonDragEnded() {
    if (_isMistakeTriggered) return;
    // The mouse is tested before the bomb, so a tick lying over both wins. Over neither, this
    // handler does nothing.
    if (_checkButtonOverMouse) {
      StartRoutine(CheckButtonOnMouseSuccessCoroutine());
    } else if (_checkButtonOverBomb) {
      _isMistakeTriggered = true;
      LaptopExplodes();
    }
  }

  void OnCancelButtonDragEnded() {
    // The cross has an outcome only on the mouse; dropped elsewhere, it leaves the stage as it
    // was.
    if (_isMistakeTriggered || !_cancelButtonOverMouse) return;
    _isMistakeTriggered = true;
    MouseExplodes();
  }

  Routine CheckButtonOnMouseSuccessCoroutine() {
    DisableInputs();
    checkButtonDragger->Deactivate();
    cancelButtonDragger->Deactivate();
    // A slide home begun by the drop must stop here, or it would pull the tick against the move to
    // the mouse.
    checkButtonDragger->CancelResetPositionAnimation();
    LocalMove(checkButton, mouseTriggerEmitter->Position(), 0.5f).SetEase(Ease::OutQuad);
    ScaleTo(checkButton, 0.5f, 0.5f).SetEase(Ease::OutQuad);
    // The move and the shrink start together and last 0.5 s each, so one wait covers both. With
    // the 0.3 s shake after it, the screen changes about 0.8 s into the routine.
    co_await Delay(0.5f);

    Shake(mouse, 0.3f, 0.1f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    co_await Delay(0.3f);
    // The mouse has clicked OK: the dialog, its bomb and its cross give way to the saved screen.
    laptopScreen2->Hide();
    cancelButton->Hide();
    laptopScreen3->Show();

    Play(quillHappySFX);
    quillAnimatorController->PlayAnimation(QUILL_HAPPY_ANIM_STATE);
    Complete(1);
  }

  void LaptopExplodes() {
    DisableInputs();
    for (const auto& button : {powerButton, settingsButton, wifiButton}) button->Deactivate();
    checkButtonDragger->Deactivate();
    cancelButtonDragger->Deactivate();
    // The tick is the button that was just dropped, so its slide home is the one to cancel;
    // MouseExplodes does the same for the cross.
    checkButtonDragger->CancelResetPositionAnimation();
    Explode(explosionLaptopEffect, 0.65f, laptopExplosionSFX);
    quillAnimatorController->PlayAnimation(QUILL_EXPLOSION_ANIM_STATE);
    Mistake(0, 1.5f);
  }

  void MouseExplodes() {
    DisableInputs();
    checkButtonDragger->Deactivate();
    cancelButtonDragger->Deactivate();
    cancelButtonDragger->CancelResetPositionAnimation();
    Explode(explosionMouseEffect, 0.35f, laptopExplosionSFX);
    quillAnimatorController->PlayAnimation(QUILL_EXPLOSION_ANIM_STATE);
    Mistake(0, 1.5f);
  }
};

REGISTER_COMPONENT(Level95Stage5);

}  // namespace pondero
