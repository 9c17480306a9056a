#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Four buttons, four sides of a square; but the last button stands turned the wrong way and draws
// its side lying down. A swipe turns it, and its side with it, upright.
class Level104Stage1 : public Stage {
  static constexpr int kSides = 4, kLast = kSides - 1;
  static constexpr float kOpeningDelay = 0.5f, kOpeningTurnSeconds = 1;

  List<Ref<Toucher>> _lines;
  List<Ref<Object>> _linesForSquare;
  Ref<Swiper> _lastBtn;
  Sound clickSFX;
  FIELDS(Stage, _lines, _linesForSquare, _lastBtn, clickSFX)

  bool _isPressed[kSides] = {};
  bool _isRotated = false;
  Tween _openingTurn;

  void Setup() override {
    WaitAndDo(kOpeningDelay, [this] { TurnLastButton(); });
    for (int i = 0; i < kLast; ++i) On(_lines[i]->onClick, [this, i] { PressButton(i); });
    // A swipe any way at all turns it: it has no range of directions whose ends a swipe could miss.
    On(_lastBtn->onSwiped, [this] { Swipe(); });
    On(_lines[kLast]->onClick, [this] { PressLastButton(); });
  }

  // The last button turns the wrong way before the player's eyes, and takes presses once it has.
  // Swiped before that, it keeps the turn the player gave it.
  void TurnLastButton() {
    if (_isRotated) {
      _lines[kLast]->Activate();
      return;
    }
    _openingTurn = LocalRotate(_lastBtn, Vec3{0, 0, 0}, kOpeningTurnSeconds).OnComplete([this] {
      _lines[kLast]->Activate();
    });
  }

  void PressButton(int i) {
    if (_isPressed[i]) {
      Shake(_linesForSquare[i], 0.4f, 0.08f);
      Mistake(1, 1);
      return;
    }
    _isPressed[i] = true;
    _linesForSquare[i]->Show();
    Play(clickSFX);
    CheckWin();
  }

  void Swipe() {
    _lastBtn->Deactivate();
    _isRotated = true;
    // Swiped while it turns the wrong way, the swipe wins and the button takes presses at once.
    if (_openingTurn.IsActive()) {
      _openingTurn.Kill();
      _lines[kLast]->Activate();
    }
    LocalRotate(_lastBtn, Vec3{0, 0, 90}, 0.1f);
    LocalRotate(_linesForSquare[kLast], Vec3{0, 0, 90}, 0.5f);
  }

  void PressLastButton() {
    _linesForSquare[kLast]->Show();
    if (!_isRotated) {
      Mistake(1, 1);
      return;
    }
    _isPressed[kLast] = true;
    Play(clickSFX);
    CheckWin();
  }

  void CheckWin() {
    for (const bool pressed : _isPressed)
      if (!pressed) return;
    Complete(1);
  }
};

REGISTER_COMPONENT(Level104Stage1);

}  // namespace pondero
