/*
 * Each clock hand turns freely while held and, on release, snaps to its nearest stop and stores
 * that stop's number. Prepare goes the other way and turns the hands to match the stored numbers.
 * The submit button only compares the two numbers, and a looping sound per hand runs from press to
 * release.
 */
#include <optional>

#include "game/core/helpers/lists.h"
#include "game/core/helpers/values.h"
#include "game/level/tools/rotator.h"
#include "levels/kit/stage.h"

namespace pondero {

// Two hands on a clock, each stopping at a number when let go: the long one must read two more
// than the short one.
class Level93Stage2 : public Stage {
  // Left minus right, with the sign and no wrapping round the dial: 4 and 2 are right, 2 and 4
  // give -2, and 1 and 11 give -10. The starting 9 and 2 give 7, so submitting untouched is a
  // mistake.
  static constexpr int EXPECTED_RESULT = 2;

  Ref<Rotator> _clockLeftHandRotator, _clockRightHandRotator;
  Ref<Object> _clockLeftHandEndPoint, _clockRightHandEndPoint;
  List<Ref<Object>> _clockLeftHandStops, _clockRightHandStops;
  Ref<Toucher> _submitButtonToucher;
  // Numbers count from 1 and must not exceed the count of stops, since they are used to index the
  // stop lists.
  int _leftHandValue = 9, _rightHandValue = 2;
  Sound clockAdjustLoopSFX, submitClickSFX;
  FIELDS(Stage, _clockLeftHandRotator, _clockRightHandRotator, _clockLeftHandEndPoint,
         _clockRightHandEndPoint, _clockLeftHandStops, _clockRightHandStops, _submitButtonToucher,
         _leftHandValue, _rightHandValue, clockAdjustLoopSFX, submitClickSFX)

  std::optional<SoundHandle> _leftHandRotateSound, _rightHandRotateSound;

  static void SetClockHandValue(const Ref<Rotator>& hand, const List<Ref<Object>>& stops,
                                int value) {
    // Number 9 is found at stops[8], so the lists must be in dial order starting with 1.
    const auto stop = stops[value - 1];
    hand->SetLocalAngles({0, 0, GetAngleXY(stop->Position() - hand->Position())});
  }

  void Prepare() override {
    SetClockHandValue(_clockLeftHandRotator, _clockLeftHandStops, _leftHandValue);
    SetClockHandValue(_clockRightHandRotator, _clockRightHandStops, _rightHandValue);
  }

  void Setup() override {
    On(_clockLeftHandRotator->onPress, [this] { OnLeftClockHandPressed(); });
    On(_clockLeftHandRotator->onRelease, [this] { OnLeftClockHandReleased(); });
    On(_clockRightHandRotator->onPress, [this] { OnRightClockHandPressed(); });
    On(_clockRightHandRotator->onRelease, [this] { OnRightClockHandReleased(); });
    On(_submitButtonToucher->onClick, [this] { OnSubmitButtonTouched(); });
  }

  void OnLeftClockHandPressed() {
    // Any earlier loop is stopped first: overwriting its handle would leave it playing with no way
    // to end it.
    StopLeftHandSound();
    _leftHandRotateSound = Play(clockAdjustLoopSFX);
  }

  void OnRightClockHandPressed() {
    StopRightHandSound();
    _rightHandRotateSound = Play(clockAdjustLoopSFX);
  }

  void OnLeftClockHandReleased() {
    StopLeftHandSound();
    _leftHandValue =
        OnAnyClockHandReleased(_clockLeftHandRotator, _clockLeftHandEndPoint, _clockLeftHandStops);
  }

  void OnRightClockHandReleased() {
    StopRightHandSound();
    _rightHandValue = OnAnyClockHandReleased(_clockRightHandRotator, _clockRightHandEndPoint,
                                             _clockRightHandStops);
  }

  // The hand snaps to the stop nearest its tip (the earlier one of two as near) and reads its
  // number.
  static int OnAnyClockHandReleased(const Ref<Rotator>& hand, const Ref<Object>& endPoint,
                                    const List<Ref<Object>>& stops) {
    const auto tip = endPoint->Position();
    List<int> indices;
    for (int i = 0; i < stops.Count(); ++i) indices.push_back(i);
    // Distance is measured from the tip, not by angle. If the nearest stop is at index 4, the
    // value is 5.
    const int value =
        Min<int>(indices, [&](int i) { return (stops[i]->Position() - tip).Length(); }) + 1;
    SetClockHandValue(hand, stops, value);
    return value;
  }

  static void StopSound(std::optional<SoundHandle>& handle) {
    if (!handle) return;
    if (handle->IsPlaying()) handle->Stop();
    // Cleared so that a repeated call does nothing; press, release and deactivation all come
    // through here.
    handle.reset();
  }
  void StopLeftHandSound() { StopSound(_leftHandRotateSound); }
  void StopRightHandSound() { StopSound(_rightHandRotateSound); }

  void OnSubmitButtonTouched() {
    Play(submitClickSFX);
    // The numbers change only on release, so a hand still held counts with its previous one.
    if (_leftHandValue - _rightHandValue == EXPECTED_RESULT) {
      Complete(1);
    } else {
      Mistake(0, 1);
    }
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    // A hand may still be held when the stage ends, and its loop would then play on without a
    // release to stop it.
    StopLeftHandSound();
    StopRightHandSound();
  }
};

REGISTER_COMPONENT(Level93Stage2);

}  // namespace pondero
