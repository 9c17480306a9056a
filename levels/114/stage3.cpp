/*
 * Joins two controls, a wheel that spins when tapped and an arrow that is dragged around it. The
 * winner trigger keeps hit1000 in step with what overlaps it, and letting go of the arrow checks
 * that flag together with spinned. A spin by itself never completes the stage.
 */
#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The wheel never stops on 1000, but the arrow turns around it: once the wheel has been spun, the
// arrow let go on 1000 wins.
class Level114Stage3 : public Stage {
  // The spin value is in degrees: 720 is two full turns.
  static constexpr float kSpinTurns = 720, kFadeSeconds = 0.2f;

  Sound wheelSpinSFX, dragLoopSFX;
  Ref<Rotator> triangleRotator;
  Ref<TriggerEmitter> winnerTE;
  Ref<Toucher> spinTouch;
  List<float> rotateAngleList;
  OptionalRef<Object> spinwheel;
  float spinDuration = 2, finalRotateDuration = 1;
  FIELDS(Stage, wheelSpinSFX, dragLoopSFX, triangleRotator, winnerTE, spinTouch, rotateAngleList,
         spinwheel, spinDuration, finalRotateDuration)

  bool hit1000 = false, spinned = false;
  Tween spinSequence;
  SoundHandle _dragSound;

  void Setup() override {
    On(winnerTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_1)) WinStateCheck(true);
    });
    On(winnerTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_1)) WinStateCheck(false);
    });
    On(spinTouch->onClick, [this] { SpinTheWheel(); });
    On(triangleRotator->onPress, [this] { StartDragSound(); });
    On(triangleRotator->onRelease, [this] {
      StopDragSound();
      WinCheck();
    });
  }

  // The drag sound loops, so it would play on if the stage went away while the arrow was held.
  void OnDeactivate() override {
    StopDragSound();
    Stage::OnDeactivate();
  }

  void SpinTheWheel() {
    // Set at the tap and never cleared, so the arrow may win even while the wheel is still
    // turning.
    spinned = true;
    // Off until the spin ends, so a new tap cannot break into a running one.
    spinTouch->Deactivate();
    Play(wheelSpinSFX);
    if (rotateAngleList.empty()) return;
    PlaySpin(rotateAngleList[Random::Range(0, static_cast<int>(rotateAngleList.size()))]);
  }

  void PlaySpin(float angle) {
    if (!spinwheel) {
      Log::Warning("Spinwheel reference missing!");
      return;
    }
    const Ref<Object> wheel = spinwheel;
    spinSequence.Kill();
    spinSequence =
        Sequence()
            .Append(Rotate(wheel, Vec3{0, 0, kSpinTurns}, spinDuration, Turn::Beyond360)
                        .SetEase(Ease::Linear))
            .Append(Rotate(wheel, Vec3{0, 0, angle}, finalRotateDuration, Turn::Beyond360)
                        .SetEase(Ease::OutCubic))
            .OnComplete([this] {
              spinTouch->Activate();
              // Not the prize: the arrow shrugs.
              if (!hit1000) Refuse(triangleRotator->GetObject());
            });
  }

  void WinStateCheck(bool on) { hit1000 = on; }

  void WinCheck() {
    // Checked on release only: an arrow dragged across the prize and beyond it does not win.
    if (hit1000 && spinned) Complete(0.5f);
  }

  void StartDragSound() {
    // A second loop would overwrite the handle of the first, which could then no longer be
    // stopped.
    if (_dragSound.IsPlaying()) return;
    _dragSound = Audio::PlayLooping(dragLoopSFX);
  }

  void StopDragSound() {
    if (!_dragSound.IsPlaying()) return;
    _dragSound.Stop();
    _dragSound = {};
  }
};

REGISTER_COMPONENT(Level114Stage3);

}  // namespace pondero
