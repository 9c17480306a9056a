/*
 * Plays a stage where one shot is fired by pressing Rolf, and the bow's last release decides where
 * it goes. _isBowRotated carries that choice from the rotator's callback to Shoot. The high shot
 * brings the banner down and activates the door's lever, whose press completes the stage; the low
 * shot is a mistake, as is pressing the spike lever. The animations are chained by fixed delays
 * that have to match the lengths of the tweens beside them.
 */
#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Rolf cannot beat the zombie: shot at, it falls on the trap lever under his own feet. Aimed high,
// the arrow cuts down the banner, which blinds the zombie, and the door's lever comes free.
class Level62Stage3 : public Stage {
  static constexpr auto ROLF_IDLE = "RolfIdle", ROLF_FALLS = "RolfFalls", ROLF_WALKS = "RolfWalks",
                        ROLF_DIES = "RolfDies", ZOMBIE_WALK = "ZombieWalk";
  static constexpr float HANDLE_SWITCH_TIME = 0.1f;

  Ref<Character> _rolf, _zombie;
  Ref<Toucher> _rolfToucher;
  Ref<Rotator> _bowRotator;
  Ref<Object> _arrow;
  List<Ref<Object>> _arrowDestinations;
  Ref<Object> _flag2, _carpet, _leverHoleHandle;
  Ref<Toucher> _leverSpike;
  Ref<Object> _leverSpikeHandle, _spike, _rolfSpikeParent;
  Ref<Toucher> _leverDoor, _stuckLever;
  Ref<Object> _leverDoorHandle, _doorOpen, _rolfDestination;
  Sound leverPullSFX, spikeLaunchSFX, rolfHurtSFX, crossbowShootSFX, armorFallSFX, doorOpenSFX,
      rolfWalkHappySFX, rolfWalkTiptoeSFX, leverStuckSFX;
  FIELDS(Stage, _rolf, _zombie, _rolfToucher, _bowRotator, _arrow, _arrowDestinations, _flag2,
         _carpet, _leverHoleHandle, _leverSpike, _leverSpikeHandle, _spike, _rolfSpikeParent,
         _leverDoor, _stuckLever, _leverDoorHandle, _doorOpen, _rolfDestination, leverPullSFX,
         spikeLaunchSFX, rolfHurtSFX, crossbowShootSFX, armorFallSFX, doorOpenSFX, rolfWalkHappySFX,
         rolfWalkTiptoeSFX, leverStuckSFX)

  bool _isBowRotated = false;

  void Prepare() override {
    _rolf->PlayAnimation(ROLF_IDLE);
    _zombie->PlayAnimation(ZOMBIE_WALK);
  }

  void Setup() override {
    On(_bowRotator->onRelease, [this] {
      // The bow snaps to one of two poses, and the flag goes with the pose. Released at a reading
      // of 20 it turns to -45 and shoots high; at exactly 15 it settles at 15 and shoots low.
      _isBowRotated = _bowRotator->Angle() > 15;
      LocalRotate(_bowRotator, Vec3{0, 0, _isBowRotated ? -45.f : 15.f}, 0.2f);
    });
    On(_rolfToucher->onPress, [this] { StartRoutine(Shoot()); });
    On(_leverSpike->onPress, [this] { LaunchSpike(); });
    On(_leverDoor->onPress, [this] { OpenDoor(); });
    // Shoot activates it again once the banner is down, and the rattle below tests this same
    // state.
    _leverDoor->Deactivate();
    // Until the banner is down, the door's lever is locked and only rattles.
    StirWhenPressed(
        *this, _stuckLever, leverStuckSFX,
        [this] { return ShakeRotation(_leverDoorHandle, 0.3f, 12); },
        [this] { return !_leverDoor->IsActive(); });
  }

  Routine Shoot() {
    // Switched off first, as there is one arrow and a second press would start this routine again.
    _rolfToucher->Deactivate();
    Play(crossbowShootSFX);
    const Ref<Object> destination = _arrowDestinations[_isBowRotated ? 1 : 0];
    // Made a child of its target, the arrow flies to that target's origin and afterwards moves
    // with it, so it comes down together with the banner.
    _arrow->SetParent(destination);
    LocalMove(_arrow, Vec3{}, 0.8f).SetEase(Ease::Linear);
    if (_isBowRotated) {
      co_await Delay(0.8);
      const Ref<Object> flag = destination->Parent();
      // The banner sinks for one second to the height of _flag2, and the delay below is as long,
      // so the swap happens where the two line up. Both heights are local, so they need a common
      // parent frame.
      LocalMoveY(flag, _flag2->LocalPosition().y, 1);
      Play(armorFallSFX);
      co_await Delay(1);
      ReplaceWith(flag, _flag2);
      _leverDoor->Activate();
      co_return;
    }
    // Reported before the fall is played: Rolf's own animation starts only after 0.8 + 0.5 + 0.6 =
    // 1.9 seconds.
    Mistake(0, 2.8f);
    co_await Delay(0.8);
    _zombie->DisableAnimator();
    LocalRotate(_zombie->Parent(), Vec3{0, 0, -90}, 1);
    co_await Delay(0.5);
    LocalRotate(_leverHoleHandle, Vec3{0, 0, -40}, 0.1f);
    LocalMoveBy(_carpet, Vec3{-1.1f, -0.2f, 0}, 1).SetEase(Ease::Linear);
    co_await Delay(0.6);
    co_await Delay(_rolf->PlayAnimationAndGetLength(ROLF_FALLS));
    _rolf->DisableAnimator();
    LocalMoveY(_rolf, _rolf->LocalPosition().y - 2, 1).SetEase(Ease::Linear);
  }

  void LaunchSpike() {
    Play(leverPullSFX);
    LocalRotate(_leverSpikeHandle, Vec3{0, 0, -40}, HANDLE_SWITCH_TIME);
    _leverSpike->Deactivate();
    _spike->SetParent(_rolfSpikeParent);
    LocalJump(_spike, Vec3{}, -1.5f, 1, 1);
    LocalRotate(_spike, Vec3{}, 1);
    Play(spikeLaunchSFX);
    Mistake(0, 2.5f);
    // Waits out the spike's one second of flight, so that he is hurt when it lands.
    WaitAndDo(1, [this] {
      Play(rolfHurtSFX);
      WaitAndDo(_rolf->PlayAnimationAndGetLength(ROLF_DIES), [this] { _rolf->DisableAnimator(); });
    });
  }

  void OpenDoor() {
    Play(leverPullSFX);
    LocalRotate(_leverDoorHandle, Vec3{0, 0, -40}, HANDLE_SWITCH_TIME);
    _leverDoor->Deactivate();
    _doorOpen->Show();
    Play(doorOpenSFX);
    const Vec3 scale = _rolf->Scale();
    // Mirrors him across x to face the other way, keeping his size: a scale of (2, 2, 1) becomes
    // (-2, 2, 1).
    _rolf->SetScale({-scale.x, scale.y, scale.z});
    Complete(2.5f);
    WaitAndDo(0.5f, [this] {
      _rolf->PlayAnimation(ROLF_WALKS);
      Play(rolfWalkHappySFX);
      Play(rolfWalkTiptoeSFX);
      // The walk ends at 0.5 + 2 = 2.5 seconds, the figure given to Complete above.
      LocalMove(_rolf, _rolfDestination->LocalPosition(), 2);
    });
  }
};

REGISTER_COMPONENT(Level62Stage3);

}  // namespace pondero
