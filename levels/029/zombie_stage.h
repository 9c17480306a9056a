#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a man, the zombies who are after him, and the ways in which
// they are stopped.
class Level29ZombieStage : public Stage {
 protected:
  static constexpr auto kBat = "CustomTag1", kPan = "CustomTag2", kFuel = "CustomTag3",
                        kBlade = "CustomTag4";

  struct ZombieData {
    Ref<TriggerEmitter> Trigger;
    Ref<Character> Zombie;
    OptionalRef<Object> AnimBat;
    RECORD_FIELDS(Trigger, Zombie, AnimBat)
    Tween MoveTween;
    bool Defeated = false;

    Ref<Object> Body() const { return Zombie->Parent(); }
  };

  List<ZombieData> _zombies;
  Ref<Character> _man;
  Ref<Object> _target;
  Ref<Dragger> _pan;
  Ref<Sprite> _panOnHead, _panDragSprite;
  Sound levelStartSFX, zombieAttackSFX;
  FIELDS(Stage, _zombies, _man, _target, _pan, _panOnHead, _panDragSprite, levelStartSFX,
         zombieAttackSFX)

  void Prepare() override;
  void Setup() override;
  // Something has touched a zombie who is still on his feet.
  virtual void OnZombieHit(ZombieData& zombie, Ref<Collider> weapon) = 0;

  // Each zombie takes `stagger` seconds longer than the one before.
  void StartWalking(float stagger);
  void HitWithBat(ZombieData& zombie, Ref<Object> bat);
  void HitWithPan(ZombieData& zombie);
  // Whether a thing let go where it stopped no zombie, and where nothing else has answered it,
  // wags as it slides home.
  virtual bool RefusesDrop(const Ref<Dragger>&) const { return true; }

  int _hits = 0;  // zombies stopped so far

 private:
  void SetupZombieTrigger(int index);
  void ShrugOff(const ZombieData& zombie);
  void RotateZombieDown(Ref<Object> body);
  void CheckWin();
  void CheckFail();

  Tween _shrug;
};

// The stages that have a lawn mower as well.
class Level29MowerStage : public Level29ZombieStage {
 protected:
  Ref<Object> _mowerTarget, _throwTarget;
  Sound popSFX, chainsawWhirrSFX;
  FIELDS(Level29ZombieStage, _mowerTarget, _throwTarget, popSFX, chainsawWhirrSFX)

  void DriveOff(Ref<Object> mower, Ref<Object> fuel);
  // Drives through the zombies, and wins.
  void Mow(Ref<Object> mower, Ref<Collider> blade, Ref<Object> fuel);

 private:
  void OnZombieHit(ZombieData& zombie, Ref<Collider> weapon) override;
  void ThrowZombie(Ref<Object> zombie);

  bool _isCharged = false;
};

}  // namespace pondero
