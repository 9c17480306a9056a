#include "levels/029/zombie_stage.h"
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// Three zombies are one too many. The mower on the billboard is real enough, once it has fuel.
class Level29Stage2 : public Level29MowerStage {
  static constexpr auto kToken = "CustomTag5";

  Ref<TriggerEmitter> _mower, _mowerPos;
  Ref<Dragger> _fuelDragger;
  FIELDS(Level29MowerStage, _mower, _mowerPos, _fuelDragger)

  bool _isMowerParked = false, _fuelOverPlace = false;

  // The fuel has wagged at the empty place already.
  bool RefusesDrop(const Ref<Dragger>& thing) const override {
    return thing != _fuelDragger || _isMowerParked || !_fuelOverPlace;
  }

  void Setup() override {
    Level29MowerStage::Setup();
    StartWalking(2);
    const Ref<Object> mower = _mower->Parent();
    OnEnter(_mowerPos, kToken, [this, mower](auto token) {
      Play(popSFX);
      ReplaceWith(token, mower);
      // The mower stands on its place now; the outline that marked it has done its job.
      _mowerPos->Get<Sprite>()->SetEnabled(false);
      _isMowerParked = true;
    });
    // The parking place is still empty: the fuel wags.
    OnDraggedInto(_mowerPos, kFuel, [this](auto fuel) {
      if (!_isMowerParked) Refuse(fuel);
    });
    TrackOver(*this, _mowerPos, ColliderOf(_fuelDragger), _fuelOverPlace);
    OnEnter(_mower, kFuel,
            [this, mower](auto fuel) { Mow(mower, mower->Get<BoxCollider>(), fuel); });
  }
};

REGISTER_COMPONENT(Level29Stage2);

}  // namespace pondero
