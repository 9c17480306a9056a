#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// No water for the dishes, but Zurur licks plates clean. Sponge and soap only make it worse.
class Level44Stage3 : public Stage {
  static constexpr auto kPlate1 = "CustomTag1", kPlate2 = "CustomTag2", kDone = "CustomTag9";

  Ref<Character> _catAnim, _zururAnim;
  Ref<Swiper> _zurur;
  Ref<Toucher> _zururToucher;
  Ref<TriggerEmitter> _zururTrigger, _sponge, _detergent;
  Ref<Object> _tongue, _animPlate1, _animPlate2;
  Ref<Dragger> _plate1, _plate2;
  Sound levelStartSFX, popSFX, cartoonLickingSlurpSFX;
  FIELDS(Stage, _catAnim, _zururAnim, _zurur, _zururToucher, _zururTrigger, _sponge, _detergent,
         _tongue, _animPlate1, _animPlate2, _plate1, _plate2, levelStartSFX, popSFX,
         cartoonLickingSlurpSFX)

  int _count = 0;
  bool _canLick = false, _isLicking = false;

  void Prepare() override {
    _zururAnim->PlayAnimation("ZururSmileIdle");
    _catAnim->PlayAnimation("CatSleeps");
  }

  void Setup() override {
    Play(levelStartSFX);
    On(_zurur->swipeOptions[0].onSwiped, [this] { ShowTheTongue(); });
    On(_zururToucher->onClick, [this] { ShowTheTongue(); });
    // Brought to his mouth while he still licks the other, a plate is kept there and licked once he
    // is free; held there once his tongue is out, it is licked as it is let go, as one taken up
    // again as it slides home from there.
    for (const auto& [plate, picture] :
         {std::pair{_plate1, _animPlate1}, std::pair{_plate2, _animPlate2}}) {
      TakeWhenReady(
          *this, _zururTrigger, plate, [this] { return !_isLicking; },
          [this, plate, picture] {
            if (_canLick) Lick(plate, picture);
          });
    }
    // A plate at his mouth before his tongue is out, or anywhere else, goes back as dirty as it
    // was.
    for (const auto& plate : {_plate1, _plate2}) RefuseWhenDroppedInVain(*this, plate);
    for (auto cleaner : {_sponge, _detergent}) {
      On(cleaner->onTriggerEnter2D, [this, cleaner](Ref<Collider> other) {
        if (!other->HasTag(kPlate1) && !other->HasTag(kPlate2)) return;
        cleaner->Deactivate();
        Mistake(1, 0);
        other->GetObject()->GetInParent<Dragger>()->ResetPosition();
        WaitAndDo(1, [cleaner] { cleaner->Activate(); });
      });
    }
  }

  void ShowTheTongue() {
    _tongue->Show();
    _canLick = true;
    Play(popSFX);
  }

  void Lick(const Ref<Dragger>& plate, const Ref<Object>& picture) {
    _isLicking = true;
    ReplaceWith(plate->GetObject(), picture);
    ++_count;
    Play(cartoonLickingSlurpSFX);
    WaitAndDo(1.5f, [this, plate] {
      plate->GetObject()->Child(0)->Hide();
      plate->SetTag(kDone);
      plate->Deactivate();
      plate->Show();
      plate->ResetPosition();
      _animPlate1->Hide();
      _animPlate2->Hide();
      _isLicking = false;
      if (_count == 2) Complete(0);
    });
  }
};

REGISTER_COMPONENT(Level44Stage3);

}  // namespace pondero
