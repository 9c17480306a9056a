#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A locked door between two buttons. The code is written on the wall under the wallpaper: right,
// left, left, right. Every four presses are checked, whether the code was seen or not.
class Level90Stage5 : public Stage {
  static constexpr auto kHammer = "CustomTag1";
  static constexpr int kRightButton = 1, kLeftButton = 2, kPresses = 4;

  Ref<Toucher> _left, _right;
  Ref<TriggerEmitter> _door;
  Ref<Swiper> _wallpaper;
  Ref<Object> _blast, _animatedHammer, _hint, _openDoor, _line;
  Color _red, _green, _grey;
  Sound hammerDoorSFX, wallpaperTearSFX, correctClickSFX, wrongClickSFX, doorOpenSFX;
  FIELDS(Stage, _left, _right, _door, _wallpaper, _blast, _animatedHammer, _hint, _openDoor, _line,
         _red, _green, _grey, hammerDoorSFX, wallpaperTearSFX, correctClickSFX, wrongClickSFX,
         doorOpenSFX)

  int _correct[kPresses] = {kRightButton, kLeftButton, kLeftButton, kRightButton};
  int _current[kPresses] = {};
  bool _canClick = false;
  int _index = 0;

  void Setup() override {
    OnDraggedInto(_door, kHammer, [this](Ref<Collider> hammer) { OnHammer(hammer); });
    On(_wallpaper->swipeOptions[0].onSwiped, [this] { Tear(); });
    // Tapped, or pulled the wrong way, the loose corner only wags; a pull to the left tears it.
    if (const auto corner = _wallpaper->Get<Toucher>())
      On(corner->onRelease, [this] {
        WaitAndDoEndOfFrame([this] {
          if (!_canClick && IsPlaying()) Refuse(_wallpaper->GetObject());
        });
      });
    On(_left->onClick, [this] { Press(_left, kLeftButton); });
    On(_right->onClick, [this] { Press(_right, kRightButton); });
  }

  void OnHammer(const Ref<Collider>& hammer) {
    Play(hammerDoorSFX);
    ReplaceWith(hammer->GetObject(), _animatedHammer);
    RegisterRoutine(WaitAndDo(1.0f, [this] { _blast->Show(); }));
    Mistake(1, 1.0f);
  }

  void Tear() {
    Play(wallpaperTearSFX);
    _line->Hide();
    ReplaceWith(_wallpaper->GetObject(), _hint);
    _canClick = true;
  }

  void Press(const Ref<Toucher>& button, int value) {
    auto sprite = button->Get<Sprite>();
    sprite->color = _green;
    Play(correctClickSFX);
    RegisterRoutine(WaitAndDo(0.5f, [this, sprite] { sprite->color = _grey; }));
    // Presses after the fourth flash and click, and are not written past the four.
    if (_index >= kPresses) return;
    if (_canClick) _current[_index] = value;
    if (++_index == kPresses) CheckWin();
  }

  void CheckWin() {
    for (int i = 0; i < kPresses; ++i) {
      if (_current[i] != _correct[i]) {
        RegisterRoutine(WaitAndDo(0.6f, [this] {
          Play(wrongClickSFX);
          _left->Get<Sprite>()->color = _red;
          _right->Get<Sprite>()->color = _red;
        }));
        Mistake(1, 1.5f);
        return;
      }
    }
    RegisterRoutine(WaitAndDo(0.6f, [this] {
      _left->Get<Sprite>()->color = _green;
      _right->Get<Sprite>()->color = _green;
      Play(doorOpenSFX);
      ReplaceWith(_door->GetObject(), _openDoor);
    }));
    Complete(1.5f);
  }
};

REGISTER_COMPONENT(Level90Stage5);

}  // namespace pondero
