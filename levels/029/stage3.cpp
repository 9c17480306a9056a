#include "game/level/tools/pincher.h"
#include "levels/029/zombie_stage.h"

namespace pondero {

// A whole horde, and a toy of a mower: it must be pinched bigger before it is fuelled.
class Level29Stage3 : public Level29MowerStage {
  static constexpr float kBigEnough = 0.2f;

  Ref<Pincher> _mower;
  Ref<TriggerEmitter> _smallMower, _bigMower;
  Sound slideUpSFX;
  FIELDS(Level29MowerStage, _mower, _smallMower, _bigMower, slideUpSFX)

  void Setup() override {
    Level29MowerStage::Setup();
    const Ref<Object> big = _bigMower->Parent();
    On(_mower->onPinch, [this, big](float size) {
      if (size < kBigEnough) return;
      Play(slideUpSFX);
      Play(popSFX);
      ReplaceWith(_mower, big);
    });
    OnEnter(_smallMower, kFuel, [this](auto fuel) {
      DriveOff(_smallMower->Parent(), fuel);
      Mistake(1, 1);
    });
    OnEnter(_bigMower, kFuel,
            [this, big](auto fuel) { Mow(big, big->Child(0)->Get<BoxCollider>(), fuel); });
  }
};

REGISTER_COMPONENT(Level29Stage3);

}  // namespace pondero
