#include "levels/kit/gags.h"

namespace pondero {

// Each tap scares the fly one step up, and it sinks again when left alone. Get it up to the frog.
// A press is enough, so that a player who tries to drag it up sees it jump.
class Level160Stage1 : public Stage {
  Ref<Toucher> _flyToucher, _frogToucher;
  Ref<Object> _flyTransform, _flyEatTarget;
  Ref<Character> _flyAnimator, _frogAnimator;
  float _stepY = 0.8f, _eatYThreshold = 2.5f;
  float _clickMoveDuration = 0.12f, _fallDelay = 1, _fallMoveDuration = 0.2f;
  Sound swishSFX, slurpSipSFX;
  FIELDS(Stage, _flyToucher, _frogToucher, _flyTransform, _flyEatTarget, _flyAnimator,
         _frogAnimator, _stepY, _eatYThreshold, _clickMoveDuration, _fallDelay, _fallMoveDuration,
         swishSFX, slurpSipSFX)

  float _baseY = 0;
  int _currentStep = 0;
  Tween _flyTween;
  RoutineHandle _fallCoroutine;

  void Prepare() override {
    _baseY = _flyTransform->Position().y;
    _flyAnimator->PlayAnimation("FlyIdle");
    _frogAnimator->PlayAnimation("FrogIdle");
  }

  void Setup() override {
    On(_flyToucher->onPress, [this] {
      Play(swishSFX);
      MoveFlyToStep(_currentStep + 1, _clickMoveDuration);
      _fallCoroutine.Stop();
      _fallCoroutine = StartRoutine(FallCountdownCoroutine());
    });
    // The frog only shakes its head: it will not come down off its stump.
    On(_frogToucher->onPress, [this] { Refuse(_frogToucher); });
  }

  void MoveFlyToStep(int step, float duration) {
    _currentStep = step;
    _flyTween.Kill();
    _flyTween = MoveY(_flyTransform, _baseY + _stepY * static_cast<float>(step), duration)
                    .OnComplete([this] {
                      if (_flyTransform->Position().y >= _eatYThreshold)
                        StartRoutine(WinCoroutine());
                    });
  }

  Routine FallCountdownCoroutine() {
    while (_currentStep > 0) {
      co_await Delay(_fallDelay);
      MoveFlyToStep(_currentStep - 1, _fallMoveDuration);
    }
  }

  Routine WinCoroutine() {
    _flyToucher->Deactivate();
    _fallCoroutine.Stop();
    Move(_flyTransform, _flyEatTarget, 0.4f).SetSpeedBased();
    Play(slurpSipSFX);
    _frogAnimator->PlayAnimation("FrogEats");
    co_await Delay(0.265f);
    _flyTransform->Hide();
    Complete(0.35f);
  }
};

REGISTER_COMPONENT(Level160Stage1);

}  // namespace pondero
