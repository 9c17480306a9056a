#include "levels/028/bedroom_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He has his boots on, and his bed is too short.
class Level28Stage1 : public Level28BedroomStage {
  static constexpr auto kShoes = "CustomTag1";

  Ref<Dragger> _shoes;
  Ref<Toucher> _shoeToucher;
  Ref<Swiper> _bed;
  Ref<TriggerEmitter> _feet;
  Ref<Object> _bigBed, _shoeTarget;
  List<Ref<Sprite>> _shoe1, _shoe2;
  Sound levelStartSFX, popSFX, slideUpSFX;
  FIELDS(Level28BedroomStage, _shoes, _shoeToucher, _bed, _feet, _bigBed, _shoeTarget, _shoe1,
         _shoe2, levelStartSFX, popSFX, slideUpSFX)
  bool _removed = false, _expanded = false;

  void Setup() override {
    Level28BedroomStage::Setup();
    Play(levelStartSFX);
    On(_shoeToucher->onClick, [this] {
      _shoes->Deactivate();
      _shoes->CancelResetPositionAnimation();
      TakeShoesOff();
      Move(_shoeToucher, _shoeTarget->LocalPosition(), 0.5f);
    });
    // Taken, they show the laces of a pair that is off; let go before they are off his feet, they
    // are worn again as they were.
    CarriedLook(
        _shoes, [this] { ShowLaces(true); },
        [this] {
          if (!_removed) ShowLaces(false);
        });
    On(_feet->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other && other->HasTag(kShoes)) TakeShoesOff();
    });
    On(_bed->swipeOptions[0].onSwiped, [this] {
      Play(slideUpSFX);
      ReplaceWith(_bed, _bigBed);
      _expanded = true;
      CheckWin();
    });
    // Any other way, the bed only wags: it stretches to the right.
    On(_bed->onSwiped, [this] {
      if (IsPlaying() && !_expanded) Refuse(_bed);
    });
    OnEnter(_feet, kBat, [this](auto bat) { KnockOut(_feet, bat); });
    On(_clock->onClick, [this] { RingAlarm(); });
    // The boots stay where they are put once they are off.
    RefuseDropsInVain(_shoes);
  }

  void ShowLaces(bool shown) {
    for (const auto& shoe : {_shoe1, _shoe2})
      for (const auto& detail : shoe) detail->SetEnabled(shown);
  }

  void TakeShoesOff() {
    if (std::exchange(_removed, true)) return;
    Play(popSFX);
    _shoeToucher->Deactivate();
    _shoeToucher->SetParent(GetObject());
    _shoes->UpdateAutoResetPosition(_shoeTarget->LocalPosition());
    Rotate(_shoes, _shoeTarget, 0.5f);
    CheckWin();
  }

  // Boots off and bed long: he is off to sleep, and no alarm may ring him awake on the way.
  void CheckWin() {
    if (!_removed || !_expanded) return;
    DisableInputs();
    WaitAndDo(0.5f, [this] {
      if (IsPlaying()) Complete(FallAsleep());
    });
  }
};

REGISTER_COMPONENT(Level28Stage1);

}  // namespace pondero
