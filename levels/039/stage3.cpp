#include "levels/kit/gags.h"

namespace pondero {

// The chicken is frozen solid, and must thaw on the sunny sill before it goes in the oven.
class Level39Stage3 : public Stage {
  static constexpr auto kChicken = "CustomTag1";

  Ref<Character> _girl;
  Ref<Toucher> _girlToucher;
  Ref<TriggerEmitter> _window, _stove;
  Ref<Toucher> _fridgeClose, _stoveClose;
  Ref<Dragger> _chickenOnWindow, _frozenChicken;
  Ref<Object> _openFridge, _openStove, _chickenInOven, _frozenInOven, _normalInOven, _roasting;
  Sound fridgeOpenSFX, ovenOpenSFX, freezeIceSFX, ovenCloseSFX, happyWomanLaughSFX,
      littleGirlMockLaughSFX;
  FIELDS(Stage, _girl, _girlToucher, _window, _stove, _fridgeClose, _stoveClose, _chickenOnWindow,
         _frozenChicken, _openFridge, _openStove, _chickenInOven, _frozenInOven, _normalInOven,
         _roasting, fridgeOpenSFX, ovenOpenSFX, freezeIceSFX, ovenCloseSFX, happyWomanLaughSFX,
         littleGirlMockLaughSFX)

  bool _isMelted = false;

  void Prepare() override { _girl->PlayAnimation("TessaMcZibboIdle"); }

  void Setup() override {
    // Tapped, the cook only giggles: the cooking is the player's to do.
    StirWhenPressed(
        *this, _girlToucher, littleGirlMockLaughSFX,
        [this] { return ShakeRotation(_girl, 0.4f, 4, {.vibrato = 8}); },
        [this] { return IsPlaying(); });
    On(_fridgeClose->onClick, [this] {
      ReplaceWith(_fridgeClose, _openFridge);
      Play(fridgeOpenSFX);
    });
    On(_stoveClose->onClick, [this] {
      ReplaceWith(_stoveClose, _openStove);
      Play(ovenOpenSFX);
    });
    // Let go where nothing takes it, by the shut oven too, the chicken wags on its way back.
    for (auto chicken : {_frozenChicken, _chickenOnWindow}) RefuseWhenDroppedInVain(*this, chicken);
    OnEnter(_window, kChicken, [this](auto chicken) { Thaw(chicken); });
    OnEnter(_stove, kChicken, [this](auto chicken) {
      if (_isMelted || IsDragged(chicken)) Roast(chicken);
    });
  }

  void Thaw(const Ref<Object>& chicken) {
    ReplaceWith(chicken, _chickenOnWindow);
    _isMelted = true;
    Play(freezeIceSFX);
    _window->Deactivate();
    WaitAndDo(3, [this] { _chickenOnWindow->Activate(); });
  }

  void Roast(const Ref<Object>& chicken) {
    (_isMelted ? _normalInOven : _frozenInOven)->Show();
    ReplaceWith(chicken, _chickenInOven);
    if (!_isMelted) {
      _girl->PlayAnimation("TessaMcZibboUpset");
      Mistake(1, 1);
      return;
    }
    Complete(1.5f);
    WaitAndDo(1, [this] {
      ReplaceWith(_openStove, _stoveClose);
      _roasting->Show();
      Play(ovenCloseSFX);
      Play(happyWomanLaughSFX);
      _girl->PlayAnimation("TessaMcZibboHappy");
    });
  }
};

REGISTER_COMPONENT(Level39Stage3);

}  // namespace pondero
