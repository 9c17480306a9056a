/*
 * Watches the device orientation frame by frame and drops the hat when the phone is turned to
 * landscape left, while a stool dragged to the woman breaks under her. Both sequences start with
 * BeginOutcome, which closes the stage to the other one before anything moves. Afterwards the hat
 * sequence ends in Complete and the stool sequence in Mistake.
 */
#include "game/core/pause/game_pause.h"
#include "game/desktop/device/device_motion.h"
#include "levels/kit/gags.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// The stool will not bear her. Turn the phone to the left, and the hat slides off by itself.
class Level159Stage3 : public HintedStage {
  static constexpr auto kStool = "CustomTag1";
  // Seconds into the falling animation at which the stool breaks. They are taken off the delay
  // before the mistake: an animation of 1.8 seconds would leave 1.3.
  static constexpr float kStoolHoldsFor = 0.5f;

  Ref<Character> _womanAnimator;
  Ref<Object> _hatTransform, _hatLandPoint, _stoolTargetPoint, _fallTargetPoint;
  Ref<Object> _stollBroken1, _stollBroken2, _stoolBrokenTarget1, _stoolBrokenTarget2;
  Ref<Dragger> _stoolDragger;
  Ref<TriggerEmitter> _womanBodyTrigger;
  Ref<Sprite> _tiltHintRenderer;
  float _hatRollDuration = 0.5f;
  Sound swishSFX, womanCelebrateWohooSFX, crateBreakWoodSFX, womanScreamSFX;
  FIELDS(HintedStage, _womanAnimator, _hatTransform, _hatLandPoint, _stoolTargetPoint,
         _fallTargetPoint, _stollBroken1, _stollBroken2, _stoolBrokenTarget1, _stoolBrokenTarget2,
         _stoolDragger, _womanBodyTrigger, _tiltHintRenderer, _hatRollDuration, swishSFX,
         womanCelebrateWohooSFX, crateBreakWoodSFX, womanScreamSFX)

  bool _isOver = false;
  // Starts as Portrait, so a phone that is already upside down at the first check counts as turned
  // and makes the hat wobble.
  DeviceOrientation _lastOrientation = DeviceOrientation::Portrait;

  void Prepare() override { _womanAnimator->PlayAnimation("Woman2Idle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, _stoolDragger);
    OnDraggedInto(_womanBodyTrigger, kStool, [this] { StartRoutine(StoolMistakeSequence()); });
    RestartHint();
  }

  // The stage is shown before it is played, and a success in that time would be refused.
  void Update() override {
    // The phone stays turned for many frames, so without _isOver the success sequence would be
    // started again on the next one.
    if (!IsPlaying() || _isOver || GamePause::IsPaused()) return;
    const DeviceOrientation orientation = DeviceMotion::Orientation();
    // Landscape left is tested by state, the other turns by change. The exchange stores the new
    // orientation and yields the old one: going from Portrait to LandscapeRight wobbles the hat
    // once, holding it there does nothing, and it must leave and return to wobble again.
    if (orientation == DeviceOrientation::LandscapeLeft) {
      StartRoutine(HatSuccessSequence());
    } else if (orientation != std::exchange(_lastOrientation, orientation) &&
               (orientation == DeviceOrientation::LandscapeRight ||
                orientation == DeviceOrientation::PortraitUpsideDown)) {
      // Turned the other way, or upside down, the hat only wobbles on the wardrobe.
      Refuse(_hatTransform);
    }
  }

  void ShowHint() override {
    const auto sign = _tiltHintRenderer;
    sign->SetAlpha(0);
    // One round takes 2 seconds. The angle is reset only after the sign has faded out, so the
    // player does not see it snap back.
    HintSign(sign, Sequence()
                       .Append(Fade(sign, 1, 0.3f))
                       .Append(LocalRotate(sign, 90, 0.8f).SetEase(Ease::InOutSine))
                       .Wait(0.3f)
                       .Append(Fade(sign, 0, 0.3f))
                       .Call([sign] { sign->SetLocalAngle(0); })
                       .Wait(0.3f)
                       .SetLoops(kForever));
  }

  void BeginOutcome() {
    _isOver = true;
    CancelHint();
    DisableInputs();
    _womanBodyTrigger->Deactivate();
    // The slide home would otherwise compete with the move that the stool sequence starts next.
    _stoolDragger->CancelResetPositionAnimation();
    _stoolDragger->Deactivate();
  }

  Routine HatSuccessSequence() {
    BeginOutcome();
    Play(swishSFX);
    co_await MoveAndRotate(_hatTransform, _hatLandPoint, _hatRollDuration).SetEase(Ease::InOutQuad);
    // Once parented, zero offset and angle put the hat exactly on the landing point, and it
    // follows that point from then on.
    _hatTransform->SetParent(_hatLandPoint);
    _hatTransform->SetLocalPosition({});
    _hatTransform->SetLocalAngle(0);
    Play(womanCelebrateWohooSFX);
    _womanAnimator->PlayAnimation("Woman2Happy");
    Complete(1);
  }

  Routine StoolMistakeSequence() {
    BeginOutcome();
    co_await Move(_stoolDragger, _stollBroken1, 0.1f);
    co_await Move(_womanAnimator, _stoolTargetPoint, 0.1f);
    co_await Delay(_womanAnimator->PlayAnimationAndGetLength("Woman2Stool"));
    Play(womanScreamSFX);
    const float fall = _womanAnimator->PlayAnimationAndGetLength("Woman2Falls");
    co_await Delay(kStoolHoldsFor);
    Play(crateBreakWoodSFX);
    ReplaceWith(_stoolDragger, _stollBroken1);
    // None of these moves is awaited, so both pieces fly apart while she falls.
    FlyTo(_stollBroken1, _stoolBrokenTarget1);
    FlyTo(_stollBroken2, _stoolBrokenTarget2);
    Move(_womanAnimator, _fallTargetPoint, 0.5f);
    Mistake(0, fall - kStoolHoldsFor);
  }

  void FlyTo(Ref<Object> piece, Ref<Object> target) {
    piece->SetParent(target);
    MoveAndRotate(piece, target, 0.2f);
  }
};

REGISTER_COMPONENT(Level159Stage3);

}  // namespace pondero
