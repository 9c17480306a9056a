#include "levels/029/zombie_stage.h"

namespace pondero {

// The bat is good for one zombie. For the other there is the man's helmet, which is a frying pan.
class Level29Stage1 : public Level29ZombieStage {
  Sound bonkSFX, cartoonPunchSFX;
  FIELDS(Level29ZombieStage, bonkSFX, cartoonPunchSFX)
  bool _isBatUsed = false, _isPanUsed = false;

  void Setup() override {
    Level29ZombieStage::Setup();
    StartWalking(0);
  }

  void OnZombieHit(ZombieData& zombie, Ref<Collider> weapon) override {
    if (weapon->HasTag(kBat) && !std::exchange(_isBatUsed, true)) {
      Play(bonkSFX);
      HitWithBat(zombie, weapon);
    } else if (weapon->HasTag(kPan) && !std::exchange(_isPanUsed, true)) {
      Play(cartoonPunchSFX);
      HitWithPan(zombie);
    }
  }
};

REGISTER_COMPONENT(Level29Stage1);

}  // namespace pondero
