/*
 * A timer and two drop zones race each other. The bar fills from Setup on, while the zones take in
 * the portrait and the shards and call CheckSuccess after each. Whichever side finishes first
 * starts its routine, and both routines begin with Resolve, which closes the stage to the other.
 * From there they share the same steps, with Boris moving, the door breaking and Granny coming in,
 * and differ in how far she comes and what she does.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Granny is at the door. Hang her portrait and bin the shards before the bar is full.
class Level157Stage1 : public Stage {
  Ref<Character> _borisAnimator, _grannyAnimator;
  Ref<Dragger> _portraitDragger;
  List<Ref<Dragger>> _shardDraggers;
  Ref<TriggerEmitter> _paintingZone, _trashZone;
  Ref<Object> _barFill, _barGrannyIcon, _closedDoor, _brokenDoor, _tearObject;
  Ref<Object> _borisMoveRoot, _grannyMoveRoot;
  // Where the icon sits on an empty and on a full bar, in the local space of its parent.
  Vec3 _barIconStartLocalPos, _barIconEndLocalPos;
  float _timeLimit = 10, _fastFillDuration = 1.5f;
  // How far along x each of them goes when the door opens.
  float _borisDoorOpenRightMultiplier = -5.6f;
  // Used as distances along x, not as factors. With these values Granny comes 4 units in to be
  // pleased, and 7 to strike.
  float _grannyFailRightMultiplier = -7, _grannyWinRightMultiplier = -4;
  float _grannySpriteInitialAlpha = 0.5f, _doorOpenTweenDuration = 0.45f;
  float _doorShakeDuration = 0.2f, _doorShakeZStrength = 8, _doorShakeInterval = 1;
  Sound popSFX, forkClankSFX, crateBreakWoodSFX, happyWomanLaughSFX, bonksSeriesConsecutiveSFX;
  FIELDS(Stage, _borisAnimator, _grannyAnimator, _portraitDragger, _shardDraggers, _paintingZone,
         _trashZone, _barFill, _barGrannyIcon, _closedDoor, _brokenDoor, _tearObject,
         _borisMoveRoot, _grannyMoveRoot, _barIconStartLocalPos, _barIconEndLocalPos, _timeLimit,
         _fastFillDuration, _borisDoorOpenRightMultiplier, _grannyFailRightMultiplier,
         _grannyWinRightMultiplier, _grannySpriteInitialAlpha, _doorOpenTweenDuration,
         _doorShakeDuration, _doorShakeZStrength, _doorShakeInterval, popSFX, forkClankSFX,
         crateBreakWoodSFX, happyWomanLaughSFX, bonksSeriesConsecutiveSFX)

  size_t _shardsHidden = 0;
  // Once _stageResolved is set, the zone handlers ignore what enters and the draggers no longer
  // wag when dropped.
  bool _portraitHidden = false, _stageResolved = false;
  // Kept because both have to be stopped from elsewhere: the timer when the stage is decided, the
  // shake when the door breaks.
  Tween _timer, _doorShake;

  void Prepare() override {
    _borisAnimator->PlayAnimation("BorisIdle");
    _grannyAnimator->PlayAnimation("GrannyIdle");
    _grannyAnimator->SetAlpha(_grannySpriteInitialAlpha);
    // With the default values, a rattle of 0.2 seconds and a pause of 1 make one knock every 1.2
    // seconds, until the tween is killed.
    _doorShake = Sequence()
                     .Append(ShakeRotation(_closedDoor, _doorShakeDuration, _doorShakeZStrength,
                                           {.vibrato = 20}))
                     .Wait(_doorShakeInterval)
                     .SetLoops(kForever);
    UpdateBar(0);
  }

  void Setup() override {
    // Asked at the moment of a drop, so things sent home by Resolve do not wag as if they had been
    // refused.
    const auto open = [this] { return !_stageResolved; };
    RefuseWhenDroppedInVain(*this, _portraitDragger, open);
    for (const auto& shard : _shardDraggers) RefuseWhenDroppedInVain(*this, shard, open);
    On(_paintingZone->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnPaintingZoneEnter(other); });
    On(_trashZone->onTriggerEnter2D, [this](Ref<Collider> other) { OnTrashZoneEnter(other); });
    // The clock starts here and not in Prepare, which only sets the bar to empty.
    _timer = FillBar(_timeLimit).OnComplete([this] { StartRoutine(TimeUpMistakeCoroutine()); });
  }

  void OnDeactivate() override {
    // The timer would still call back into the stage and the shake would never end by itself, so
    // both are killed here, even if no ending was reached.
    _timer.Kill();
    _doorShake.Kill();
  }

  // Starts from where the bar stands, not from 0. If the stage is won at 0.4, the remaining 0.6
  // fills in 1.5 seconds.
  Tween FillBar(float seconds) {
    return TweenValue(_barFill->Scale().x, 1, seconds, [this](float t) { UpdateBar(t); })
        .SetEase(Ease::Linear);
  }

  // The one place that moves the bar, so fill and icon stay in step. At t = 0.25 the fill has a
  // quarter of its full width and the icon has gone a quarter of its way.
  void UpdateBar(float t) {
    _barFill->SetScale(_barFill->Scale().WithX(t));
    _barGrannyIcon->SetLocalPosition(Lerp(_barIconStartLocalPos, _barIconEndLocalPos, t));
  }

  void OnPaintingZoneEnter(Ref<Collider> other) {
    if (_stageResolved || !other->IsInside(_portraitDragger) || !IsDragged(other)) return;
    Play(popSFX);
    _portraitHidden = true;
    _portraitDragger->Deactivate();
    // The portrait jumps straight onto the zone and is deactivated first, so it can't be pulled
    // off the wall again.
    _portraitDragger->SetPosition(_paintingZone->Position());
    _portraitDragger->SetScale(_portraitDragger->Scale() * 1.2f);
    CheckSuccess();
  }

  void OnTrashZoneEnter(Ref<Collider> other) {
    const auto shard = other->Get<Dragger>();
    // Anything may enter the zone, with or without a dragger. The list is searched first, and the
    // test below asks for IsDragging only once the thing is known to be a shard.
    const bool isShard = std::ranges::find(_shardDraggers, shard) != _shardDraggers.end();
    if (_stageResolved || !isShard || !shard->IsDragging()) return;
    Play(forkClankSFX);
    shard->Deactivate();
    Move(shard, _trashZone, 0.2f).SetEase(Ease::InQuad);
    ScaleTo(shard, 0, 0.2f).SetEase(Ease::InBack).OnComplete([shard] { shard->Hide(); });
    // Counted on entry, not when the shrinking ends, so the last shard decides the stage at once.
    ++_shardsHidden;
    CheckSuccess();
  }

  void CheckSuccess() {
    // Called from both zones, so the portrait and the shards may come in any order.
    if (_portraitHidden && _shardsHidden >= _shardDraggers.size()) StartRoutine(SuccessCoroutine());
  }

  void Resolve() {
    // The flag is set before the drags are cancelled, since the drop handlers look at it.
    _stageResolved = true;
    // SuccessCoroutine fills the bar again right after this. Were the timer still running, two
    // tweens would drive the same bar, and the slow one would end by starting the losing routine.
    _timer.Kill();
    DisableInputs();
    // What is still in hand when Granny comes in goes back where it lay, not left in the air.
    _portraitDragger->CancelDrag(true);
    for (const auto& shard : _shardDraggers) shard->CancelDrag(true);
  }

  Routine SuccessCoroutine() {
    Resolve();
    // This tween gets no completion handler, so a full bar here does not count as time up.
    co_await FillBar(_fastFillDuration);
    co_await MoveBorisBeforeDoorOpens();
    SetDoorOpenedVisuals();
    co_await MoveGrannyAfterDoorOpens(_grannyWinRightMultiplier);
    Play(happyWomanLaughSFX);
    _grannyAnimator->PlayAnimation("GrannyHappy");
    _borisAnimator->PlayAnimation("BorisHappy");
    co_await Delay(0.8f);
    Complete(0.3f);
  }

  Routine TimeUpMistakeCoroutine() {
    Resolve();
    co_await MoveBorisBeforeDoorOpens();
    SetDoorOpenedVisuals();
    // The walk is set once the door is open and before she moves, so that it covers the whole way
    // in.
    _grannyAnimator->PlayAnimation("GrannyWalks");
    co_await MoveGrannyAfterDoorOpens(_grannyFailRightMultiplier);
    Play(bonksSeriesConsecutiveSFX);
    _grannyAnimator->PlayAnimation("GrannyAttacks");
    _borisAnimator->PlayAnimation("BorisGetsHit");
    _tearObject->Show();
    co_await Delay(0.8f);
    Mistake(0, 0.3f);
  }

  Tween MoveBorisBeforeDoorOpens() {
    // The half turn runs beside the move for the same time. Only the move is returned, and
    // awaiting it is enough for both.
    Rotate(_borisMoveRoot, _borisMoveRoot->Angles() + Vec3(0, 180, 0), _doorOpenTweenDuration);
    return MoveBy(_borisMoveRoot, {_borisDoorOpenRightMultiplier, 0}, _doorOpenTweenDuration);
  }

  void SetDoorOpenedVisuals() {
    Play(crateBreakWoodSFX);
    // The shake loops on the closed door, so it is ended before that door is swapped out.
    _doorShake.Kill();
    ReplaceWith(_closedDoor, _brokenDoor);
  }

  Tween MoveGrannyAfterDoorOpens(float distance) {
    // Granny goes from her dimmed alpha to full while she comes in; again the returned move stands
    // for both tweens.
    Fade(_grannyAnimator, 1, _doorOpenTweenDuration);
    return MoveBy(_grannyMoveRoot, {distance, 0}, _doorOpenTweenDuration);
  }
};

REGISTER_COMPONENT(Level157Stage1);

}  // namespace pondero
