#include "game/level/tools/pincher.h"
#include "levels/009/flying_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Blow up the sun to bring on the night, then make the moon so big that it pulls him up.
class Level9Stage3 : public Level9FlyingStage {
  static constexpr auto kDynamite = "CustomTag1", kBird = "CustomTag2", kSpring = "CustomTag3";
  static constexpr float kPullingSpread = 0.2f, kTripSeconds = 3, kOnTheMoon = 0.2f;
  static constexpr float kHorizon = -0.4f;

  Ref<TriggerEmitter> _sun, _boyTrigger;
  Ref<Toucher> _boyToucher, _birdToucher;
  Ref<Pincher> _moon;
  Ref<Dragger> _sunDragger, dynamiteDragger;
  Ref<Object> _explosion, _nightSky, _flyTarget, _moonTarget;
  Ref<Character> _boyAnim1, _boyAnim2, _bird;
  Sound bombExplosionSFX, slideUpSFX, boingLongSFX, swishSFX, birdChirpSFX;
  FIELDS(Level9FlyingStage, _sun, _boyTrigger, _boyToucher, _birdToucher, _moon, _sunDragger,
         dynamiteDragger, _explosion, _nightSky, _flyTarget, _moonTarget, _boyAnim1, _boyAnim2,
         _bird, bombExplosionSFX, slideUpSFX, boingLongSFX, swishSFX, birdChirpSFX)

  double _landsAt = 0;
  bool _isBirdAwake = false;
  Tween _stir;

  void Prepare() override {
    _bird->PlayAnimation("BirdSleeps");
    _boyAnim1->PlayAnimation("ManIdle");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_sunDragger, _springDragger, dynamiteDragger})
      RefuseWhenDroppedInVain(*this, thing);
    OnEnter(_sun, kDynamite, [this](auto dynamite) { StartRoutine(BringOnTheNight(dynamite)); });
    OnEnter(_sun, kBird, [this] {
      _isBirdAwake = true;
      _stir.Complete();
      _bird->PlayAnimation("BirdFlies");
      LocalMoveY(_bird, _flyTarget->LocalPosition().y, 2);
    });
    On(_moon->onPinch, [this](float spread) {
      if (spread >= kPullingSpread) FlyToTheMoon();
    });
    OnDraggedInto(_boyTrigger, kSpring, [this] { FailJump(_boyTrigger, _boyAnim2, 1); });
    // Pulled down to the horizon, the sun will not set: it bounces back up.
    On(_sunDragger->onDragEnded, [this] {
      if (IsPlaying() && _sun->Position().y < kHorizon) {
        Play(boingLongSFX);
        PunchScale(_sun, 0.15f, 0.5f);
      }
    });
    // Worn out by his workout, the bird only chirps in his sleep and dozes on.
    On(_birdToucher->onPress, [this] {
      if (_isBirdAwake || _stir.IsActive()) return;
      Play(birdChirpSFX);
      _stir = ShakeRotation(_bird, 0.4f, 8);
    });
    // Taken up towards the moon, he only jumps for it with all his might, and lands again.
    On(_boyToucher->onPress, [this] {
      if (!IsPlaying() || Time::Now() < _landsAt) return;
      Play(swishSFX);
      _landsAt = Time::Now() + _boyAnim1->PlayAnimationAndGetLength("ManJumpsForIt");
    });
  }

  Routine BringOnTheNight(Ref<Object> dynamite) {
    Play(bombExplosionSFX);
    _sunDragger->Deactivate();
    ReplaceWith(dynamite, _explosion);
    co_await Delay(1);
    _sun->Hide();
    Play(slideUpSFX);
    co_await LocalMoveY(_moon, _moonTarget->LocalPosition().y, 1);
    _nightSky->Show();
  }

  void FlyToTheMoon() {
    Play(maleWohooCheerSFX);
    _boyTrigger->Deactivate();
    _moon->Deactivate();
    _boyAnim1->PlayAnimation("ManFlies2");
    ScaleTo(_boyAnim1, kOnTheMoon * _boyAnim1->Scale().x, kTripSeconds);  // small, but still seen
    LocalMove(_boyAnim1, _moonTarget->LocalPosition(), kTripSeconds);
    ScaleTo(_moon, _moon->scaleMax, 0.1f);
    Complete(kTripSeconds);
  }
};

REGISTER_COMPONENT(Level9Stage3);

}  // namespace pondero
