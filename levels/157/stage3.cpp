/*
 * Plays a stage in which a phone must be lifted out of a toilet bowl with a magnet. Setup ties
 * each gesture to a coroutine: pressing the tank reveals the magnet, flushing or pushing the
 * plunger into the bowl ends in Mistake, and bringing the magnet to the phone ends in Complete.
 * The outcome coroutines switch inputs off and leave them off, while the reveal switches them back
 * on.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Plunging and flushing only make it worse. There is a magnet in the tank.
class Level157Stage3 : public Stage {
  static constexpr auto kBowl = "CustomTag1", kPhone = "CustomTag2";

  Ref<Dragger> _plungerDragger, _magnetDragger;
  Ref<TriggerEmitter> _plungerTriggerEmitter, _magnetTriggerEmitter;
  Ref<Toucher> _flushHandleToucher, _tankZoneToucher, _phoneToucher;
  Ref<Object> _magnetObject, _magnetPeek, _phone, _phoneExtractPoint, _toiletMask2, _toiletMask3;
  Ref<Object> _toiletWaterOverflow, _waterSplash1, _waterSplash2, _flushWater;
  Ref<Character> _woman;
  Ref<Sprite> _magnetSpriteRenderer;
  float _magnetDragTargetZ = 125, _magnetDragRotateDuration = 0.35f;
  Ease _magnetDragRotateEase = Ease::OutQuad;
  int _magnetDragSortingOrder = 15;
  Sound popSFX, splashSloshThrowWaterSFX, toiletFlushSFX, metalHitPipeSFX;
  FIELDS(Stage, _plungerDragger, _magnetDragger, _plungerTriggerEmitter, _magnetTriggerEmitter,
         _flushHandleToucher, _tankZoneToucher, _phoneToucher, _magnetObject, _magnetPeek, _phone,
         _phoneExtractPoint, _toiletMask2, _toiletMask3, _toiletWaterOverflow, _waterSplash1,
         _waterSplash2, _flushWater, _woman, _magnetSpriteRenderer, _magnetDragTargetZ,
         _magnetDragRotateDuration, _magnetDragRotateEase, _magnetDragSortingOrder, popSFX,
         splashSloshThrowWaterSFX, toiletFlushSFX, metalHitPipeSFX)

  Tween _magnetRotateTween;
  // Kept so that the success coroutine can cancel it; the other listeners are never removed by
  // this class.
  Subscription _magnetRestore;

  void Setup() override {
    // Let go where nothing takes it, the plunger wags on its way home.
    RefuseWhenDroppedInVain(*this, _plungerDragger);
    // A press, so that dragging the crooked lid aside works as well as tapping the tank.
    AddListenerOnce(*this, _tankZoneToucher->onPress,
                    [this] { StartRoutine(RevealMagnetCoroutine()); });
    On(_flushHandleToucher->onClick, [this] { StartRoutine(FlushMistakeCoroutine()); });
    // Grabbed at, the phone only bobs and splashes: it is too deep for fingers.
    On(_phoneToucher->onPress, [this] {
      Play(splashSloshThrowWaterSFX);
      ShakeRotation(_phone, 0.4f, 8);
    });
    // The entry counts only with the plunger in hand, so one that slides through the bowl on its
    // way home causes no mistake. The magnet below follows the same rule.
    OnEnter(_plungerTriggerEmitter, kBowl, [this] {
      if (_plungerDragger->IsDragging()) StartRoutine(PlungerMistakeCoroutine());
    });
    OnEnter(_magnetTriggerEmitter, kPhone, [this] {
      if (_magnetDragger->IsDragging()) StartRoutine(MagnetSuccessCoroutine());
    });
    On(_magnetDragger->onDragStarted,
       [this] { PoseMagnet(_magnetDragTargetZ, _magnetDragSortingOrder); });
    // The captures copy the resting angle and order while Setup runs, before a drag has changed
    // them. Read at drag time instead, they could be the values of a half-finished turn.
    _magnetRestore = On(_magnetDragger->onDragEnded,
                        [this, angle = _magnetDragger->LocalAngle(),
                         order = _magnetSpriteRenderer->order] { PoseMagnet(angle, order); });
  }

  // Both poses share one tween, so a quick grab and release does not leave two tweens pulling at
  // the same angle. The sorting order changes at once, while the angle takes its duration.
  void PoseMagnet(float angle, int order) {
    _magnetRotateTween.Kill();
    _magnetRotateTween = LocalRotate(_magnetDragger, angle, _magnetDragRotateDuration)
                             .SetEase(_magnetDragRotateEase);
    _magnetSpriteRenderer->order = order;
  }

  // From() makes the tween start at 0 and end at the scale the thing has now, so a caller that
  // wants another size must set it first. The magnet is set to 0.5 beforehand and grows from 0 to
  // 0.5.
  Tween PopUp(Ref<Object> thing, float seconds) {
    thing->Show();
    return ScaleTo(thing, 0, seconds).From().SetEase(Ease::OutBack);
  }

  Routine RevealMagnetCoroutine() {
    const Guid block = DisableInputs();
    Play(popSFX);
    _magnetPeek->Hide();
    _magnetObject->SetScale({0.5f, 0.5f, 1});
    co_await PopUp(_magnetObject, 0.3f);
    _tankZoneToucher->Deactivate();
    EnableInputs(block);
  }

  Routine PlungerMistakeCoroutine() {
    DisableInputs();
    _plungerDragger->Deactivate();
    const Vec3 heldAt = _plungerDragger->Position();
    co_await Move(_plungerDragger, _phone->Position() + Vec3(0, 1), 0.2f).SetEase(Ease::InQuad);
    // An even number of yoyo loops ends where it began: down, up, down, up, 0.6 seconds in total.
    co_await MoveBy(_plungerDragger, {0, -0.3f}, 0.15f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(4, LoopType::Yoyo);
    Play(splashSloshThrowWaterSFX);
    PopUp(_waterSplash1, 0.3f);
    co_await PopUp(_waterSplash2, 0.3f);
    co_await Delay(0.3f);
    _woman->PlayAnimation("panic");
    _toiletMask2->Show();
    co_await PopUp(_toiletWaterOverflow, 0.4f);
    co_await Move(_plungerDragger, heldAt, 0.25f);
    Mistake(0, 0.5f);
  }

  Routine FlushMistakeCoroutine() {
    DisableInputs();
    Play(toiletFlushSFX);
    co_await PopUp(_flushWater, 0.3f);
    // Not awaited, so the phone shrinks while it sinks; both take 0.5 seconds and end together.
    ScaleTo(_phone, 0, 0.5f).SetEase(Ease::InBack);
    co_await MoveBy(_phone, {0, -0.5f}, 0.5f).SetEase(Ease::InQuad);
    _toiletMask3->Show();
    _woman->PlayAnimation("cry");
    Mistake(1, 0.5f);
  }

  Routine MagnetSuccessCoroutine() {
    // Cancelled before the dragger is switched off, so that the end of the drag cannot turn the
    // magnet back to its resting pose during the lift.
    _magnetRestore.Cancel();
    DisableInputs();
    _magnetDragger->Deactivate();
    Play(metalHitPipeSFX);
    const Vec3 point = _phoneExtractPoint->Position();
    // Phone and magnet travel as a pair, the magnet 0.3 higher. With point.y at 2 they reach 2 and
    // 2.3, then rise to 3 and 3.3.
    Move(_phone, point, 0.4f);
    co_await Move(_magnetDragger, point + Vec3(0, 0.3f), 0.4f);
    MoveY(_phone, point.y + 1, 0.5f).SetEase(Ease::OutBack);
    co_await MoveY(_magnetDragger, point.y + 1.3f, 0.5f).SetEase(Ease::OutBack);
    _woman->PlayAnimation("cheer");
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level157Stage3);

}  // namespace pondero
