#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Warm milk at bedtime: milk the cow into the bowl, boil it on the fire, then set the sun.
class Level73Stage3 : public Stage {
  static constexpr auto kBowl = "CustomTag1", kFire = "CustomTag2", kWater = "CustomTag3";
  static constexpr auto kHills = "CustomTag8";

  Ref<TriggerEmitter> _sun, _cowTrigger, _placedBowl;
  Ref<Swiper> _rudder;
  Ref<Object> _moon, _milk, _boiledMilk, _bubblesAndSomke, _cow1, _cow2, _bowlPos;
  Ref<Toucher> _sunToucher;
  Ref<Character> _boy;
  Sound cowLiftLegSFX, milkPourSFX, fireToMilkSFX, sunMoonSwapSFX, sunHumSFX;
  FIELDS(Stage, _sun, _cowTrigger, _placedBowl, _rudder, _moon, _milk, _boiledMilk,
         _bubblesAndSomke, _cow1, _cow2, _bowlPos, _sunToucher, _boy, cowLiftLegSFX, milkPourSFX,
         fireToMilkSFX, sunMoonSwapSFX, sunHumSFX)

  bool _isMoonActive = false, _isfilled = false, _isboiled = false, _isPlaced = false;

  void Prepare() override { _boy->PlayAnimation("BoyWaits"); }

  void Setup() override {
    OnEnter(_cowTrigger, kBowl, [this](auto bowl) {
      ReplaceWith(bowl->GetObject(), _placedBowl->GetObject());
      _isPlaced = true;
    });
    On(_rudder->swipeOptions[0].onSwiped, [this] { Milk(); });
    On(_placedBowl->onTriggerEnter2D, [this](Ref<Collider> other) { IntoBowl(other); });
    OnEnter(_sun, kHills, [this] { SetTheSun(); });
    // High in the sky the sun is out of reach until there is a reason to bring the night.
    StirWhenPressed(
        *this, _sunToucher, sunHumSFX, [this] { return PunchScale(_sun, 0.12f, 0.4f); },
        [this] { return !_sun->Get<Dragger>()->IsActive(); });
    // Once it may set, the sun let go anywhere but on the hills wags on its way back up.
    RefuseWhenDroppedInVain(*this, _sun->Get<Dragger>());
  }

  void Milk() {
    Play(cowLiftLegSFX);
    ReplaceWith(_cow1, _cow2);
    if (!_isPlaced) {
      Mistake(1);
      return;
    }
    _rudder->Deactivate();
    _milk->Show();
    Play(milkPourSFX);
    _isfilled = true;
    WaitAndDo(1, [this] { ReplaceWith(_cow2, _cow1); });
  }

  void IntoBowl(Ref<Collider> other) {
    if (other->HasTag(kFire) && _isfilled) {
      Play(fireToMilkSFX);
      _bubblesAndSomke->Show();
      _isboiled = true;
      other->Hide();
      _sun->Get<Dragger>()->Activate();
    } else if (other->HasTag(kWater)) {
      Mistake(1);
    } else if (other->HasTag(kFire)) {
      // No milk to warm yet.
      Refuse(other->GetObject());
    }
  }

  void SetTheSun() {
    Play(sunMoonSwapSFX);
    ReplaceWith(_sun->GetObject(), _moon);
    _isMoonActive = true;
    CheckWin();
  }

  void CheckWin() {
    if (!_isMoonActive || !_isboiled) return;
    _bubblesAndSomke->Hide();
    ReplaceWith(_milk, _boiledMilk);
    // Carried to the boy past the glass, the bowl of warm milk takes no water on the way.
    _placedBowl->Deactivate();
    LocalMove(_placedBowl, _bowlPos->LocalPosition(), 1);
    _boy->PlayAnimation("BoyHappy");
    Complete(1);
  }
};

REGISTER_COMPONENT(Level73Stage3);

}  // namespace pondero
