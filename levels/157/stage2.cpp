/*
 * Two facts, whether the plug is in and whether the hand holds the fork, choose one of four
 * endings. Clicks and trigger entries set those facts, and the hand reaching the toaster or the
 * bread calls Resolve, which closes the stage once and starts the matching routine. A bare hand at
 * unplugged bread is the one case that waits a moment first, and leaving the bread zone calls it
 * off. SetActiveHandState keeps a single look of the hand in view throughout.
 */
#include "levels/kit/gags.h"

namespace pondero {

// The toaster is live and the toast is hot: pull the plug, then take a fork to it.
class Level157Stage2 : public Stage {
  // How long a bare hand may touch unplugged bread before it counts as grabbing it.
  static constexpr float kBrushPastTime = 0.03f;

  Ref<Toucher> _plugToucher;
  Ref<Dragger> _forkDragger, _handDragger;
  Ref<TriggerEmitter> _toasterZone, _breadZone, _handCatchZone;
  Ref<Object> _sparks, _breadInToaster, _breadFlying, _explosionCloud, _explosionShakeTarget;
  Ref<Sprite> _cableAttached, _cableDetached;
  Ref<Object> _handWinInitialMoveTarget, _breadFailTarget, _handUnpluggedBreadPickupTarget;
  // The looks of the hand, one shown at a time. The pivot of the second is the tip of its fork.
  Ref<Object> _handNormal, _handWithFork, _handWithBread, _handWithBreadRed, _handBurned;
  Ref<Object> _handSkeleton, _handElectrifiedWithFork;
  List<Ref<Sprite>> _handWithBreadRedSmokes;
  float _cableCrossfadeDuration = 0.28f, _grabToastLiftDistance = 0.4f;
  float _breadFailMoveDuration = 0.45f, _breadFailRotateX = 360, _burnedHandSwitchDelay = 0.5f;
  float _handWithBreadRedSmokeMoveY = 1.25f, _handWithBreadRedSmokeSingleOpDuration = 0.35f;
  float _explosionCloudScaleMultiplier = 1;
  Sound cablePopSFX, forkClankSFX, electricShockSFX, bombExplosionSFX, yowMaleAngryYellSFX;
  FIELDS(Stage, _plugToucher, _forkDragger, _handDragger, _toasterZone, _breadZone, _handCatchZone,
         _sparks, _breadInToaster, _breadFlying, _explosionCloud, _explosionShakeTarget,
         _cableAttached, _cableDetached, _handWinInitialMoveTarget, _breadFailTarget,
         _handUnpluggedBreadPickupTarget, _handNormal, _handWithFork, _handWithBread,
         _handWithBreadRed, _handBurned, _handSkeleton, _handElectrifiedWithFork,
         _handWithBreadRedSmokes, _cableCrossfadeDuration, _grabToastLiftDistance,
         _breadFailMoveDuration, _breadFailRotateX, _burnedHandSwitchDelay,
         _handWithBreadRedSmokeMoveY, _handWithBreadRedSmokeSingleOpDuration,
         _explosionCloudScaleMultiplier, cablePopSFX, forkClankSFX, electricShockSFX,
         bombExplosionSFX, yowMaleAngryYellSFX)

  bool _isElectric = true, _handHasFork = false, _stageResolved = false, _forkZapped = false;
  // Runs while a bare hand is over unplugged bread and the burn is not yet decided.
  RoutineHandle _pendingBreadResolveCoroutine;
  Vec3 _handDraggerInitialPosition;

  void Prepare() override {
    // Taken before any drag, as the burnt hand is later moved back to this place.
    _handDraggerInitialPosition = _handDragger->Position();
    _cableDetached->SetAlpha(0);
    for (const auto& puff : _handWithBreadRedSmokes) puff->SetAlpha(0);
    SetActiveHandState(_handNormal);
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home; not the fork that has just
    // answered at the toaster, nor a hand that is brushing past the toast.
    RefuseWhenDroppedInVain(*this, _forkDragger,
                            [this] { return !_stageResolved && !_forkZapped; });
    // The pending burn is asked about as well as the flag, so a hand let go during that short wait
    // does not wag.
    RefuseWhenDroppedInVain(*this, _handDragger, [this] {
      return !_stageResolved && !_pendingBreadResolveCoroutine.IsRunning();
    });
    // A press, so that pulling the plug away works as well as tapping it.
    On(_plugToucher->onPress, [this] { OnPlugClicked(); });
    On(_handCatchZone->onTriggerEnter2D, [this](Ref<Collider> other) { OnForkEnteredHand(other); });
    On(_toasterZone->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHandEnteredToaster(other); });
    On(_breadZone->onTriggerEnter2D, [this](Ref<Collider> other) { OnHandEnteredBread(other); });
    for (const auto& zone : {_toasterZone, _breadZone})
      On(zone->onTriggerEnter2D, [this](Ref<Collider> other) { OnForkEnteredToaster(other); });
    // A new drag allows one more answer from the toaster.
    On(_forkDragger->onDragStarted, [this] { _forkZapped = false; });
    // Only the hand's exit stops the wait; the fork passing out of the zone must not save a hand
    // that is still there.
    On(_breadZone->onTriggerExit2D, [this](Ref<Collider> other) {
      if (IsHandDraggerCollider(other)) _pendingBreadResolveCoroutine.Stop();
    });
  }

  bool IsHandDraggerCollider(Ref<Collider> other) const {
    // An empty reference gives false here, so callers need no check of their own.
    return other && other->IsInside(_handDragger);
  }

  bool IsReachingIn(Ref<Collider> other) const {
    // A hand gliding home through a zone after being let go does not count; it has to be held.
    return !_stageResolved && IsHandDraggerCollider(other) && _handDragger->IsDragging();
  }

  // Each look is compared with the wanted one, so switching one on switches the other six off. The
  // argument must be one of the seven, or the hand disappears.
  void SetActiveHandState(Ref<Object> active) {
    for (const auto& look : {_handNormal, _handWithFork, _handWithBread, _handWithBreadRed,
                             _handBurned, _handSkeleton, _handElectrifiedWithFork})
      look->SetActive(look == active);
  }

  void OnPlugClicked() {
    // The plug works once: nothing sets _isElectric back to true.
    if (_stageResolved || !_isElectric) return;
    Play(cablePopSFX);
    _isElectric = false;
    _sparks->Hide();
    Fade(_cableAttached, 0, _cableCrossfadeDuration).SetEase(Ease::InOutQuad);
    Fade(_cableDetached, 1, _cableCrossfadeDuration).SetEase(Ease::InOutQuad);
  }

  void OnForkEnteredHand(Ref<Collider> other) {
    if (_stageResolved || !other->IsInside(_forkDragger) || !_forkDragger->IsDragging()) return;
    Play(forkClankSFX);
    // From here on the fork is part of the hand's look, so the loose fork is deactivated and
    // hidden below, or there would be two.
    _handHasFork = true;
    SetActiveHandState(_handWithFork);
    _forkDragger->Deactivate();
    _forkDragger->Hide();
  }

  // The fork alone, pushed at the live toaster, only jolts with a zap, once a drag: it takes a hand
  // to get hurt. Unplugged, it is refused: it takes a hand to lift the toast with it.
  void OnForkEnteredToaster(Ref<Collider> other) {
    if (_stageResolved || _forkZapped || !other->IsInside(_forkDragger) ||
        !_forkDragger->IsDragging())
      return;
    // Set before either answer. It keeps the second zone from answering again in the same drag,
    // and keeps the fork from wagging once more when it is dropped.
    _forkZapped = true;
    if (!_isElectric) {
      Refuse(_forkDragger);
      return;
    }
    Play(electricShockSFX);
    ShakeRotation(_forkDragger, 0.3f, 12);
  }

  void OnHandEnteredToaster(Ref<Collider> other) {
    // An unplugged toaster does nothing to a hand with the fork: that hand still has to reach the
    // bread to win. A live toaster, or a bare hand, is decided right here.
    if (!IsReachingIn(other) || (!_isElectric && _handHasFork)) return;
    if (_isElectric) Shake(_handDragger, 0.22f, 0.08f, {.vibrato = 20});
    Resolve();
  }

  void OnHandEnteredBread(Ref<Collider> other) {
    if (!IsReachingIn(other)) return;
    // Live bread shocks at once, and a fork in an unplugged toaster wins at once. Only the bare
    // hand at unplugged bread goes on to the wait below.
    if (_isElectric || _handHasFork) return Resolve();
    // A hand that only brushes past the toast is not burnt.
    _pendingBreadResolveCoroutine.Stop();
    _pendingBreadResolveCoroutine = WaitAndDo(kBrushPastTime, [this] { Resolve(); });
  }

  void Resolve() {
    // The exchange sets the flag and returns its old value, so the first call goes on and later
    // ones leave. Several can come from one reach: the toaster zone, the bread zone and the
    // delayed call.
    if (std::exchange(_stageResolved, true)) return;
    DisableInputs();
    _handDragger->Deactivate();
    // A return home still under way would pull against the moves and shakes of the endings.
    _handDragger->CancelResetPositionAnimation();
    // Live with the fork explodes and live without it shocks; unplugged with the fork wins and
    // unplugged without it burns.
    if (_isElectric) {
      StartRoutine(_handHasFork ? ExplosionMistakeCoroutine() : SkeletonMistakeCoroutine());
    } else {
      StartRoutine(_handHasFork ? SuccessCoroutine() : BurnMistakeCoroutine());
    }
  }

  Routine SuccessCoroutine() {
    // The move below sets the hand's position, but it is the fork's tip that must arrive. With the
    // hand at (3, 1) and the tip at (2, 2) the offset is (1, -1), so for a target at (0, 0) the
    // hand goes to (1, -1) and the tip lands on the target.
    const Vec3 forkToHand = _handDragger->Position() - _handWithFork->Position();
    co_await Move(_handDragger, _handWinInitialMoveTarget->Position() + forkToHand, 0.35f);
    co_await Delay(0.15f);
    // Toast and hand rise by the same distance, with the same time and ease, so they look joined
    // though neither is attached to the other.
    MoveBy(_breadInToaster, {0, _grabToastLiftDistance}, 0.4f).SetEase(Ease::OutBack);
    co_await MoveBy(_handDragger, {0, _grabToastLiftDistance}, 0.4f).SetEase(Ease::OutBack);
    co_await Delay(0.4f);
    Complete(0.3f);
  }

  Routine SkeletonMistakeCoroutine() {
    Play(electricShockSFX);
    SetActiveHandState(_handSkeleton);
    // Not awaited; its 0.6 seconds are over before the 0.9 waited below.
    Shake(_handDragger, 0.6f, 0.1f, {.vibrato = 40});
    co_await Delay(0.9f);
    Mistake(0, 0.3f);
  }

  Routine ExplosionMistakeCoroutine() {
    Play(electricShockSFX);
    SetActiveHandState(_handElectrifiedWithFork);
    co_await Delay(0.3f);
    Play(bombExplosionSFX);
    // Scaled to 0 before it is shown, or the cloud would flash up at full size for a moment before
    // growing.
    _explosionCloud->SetScale(0);
    _explosionCloud->Show();
    Shake(_explosionShakeTarget, 0.35f, 0.12f, {.vibrato = 25});
    co_await ScaleTo(_explosionCloud, _explosionCloudScaleMultiplier, 0.35f)
        .SetEase(Ease::OutBounce);
    co_await Delay(0.5f);
    Mistake(1, 0.3f);
  }

  Routine BurnMistakeCoroutine() {
    SetActiveHandState(_handWithBread);
    co_await Move(_handDragger, _handUnpluggedBreadPickupTarget, 0.25f);
    SetActiveHandState(_handWithBreadRed);
    // The hand holds the hot toast for this long before it yells and lets go.
    co_await Delay(_burnedHandSwitchDelay);
    Play(yowMaleAngryYellSFX);
    SetActiveHandState(_handBurned);
    ReplaceWith(_breadInToaster, _breadFlying, true);
    Move(_breadFlying, _breadFailTarget, _breadFailMoveDuration);
    // A turn of 360 degrees ends where it began, so a shortest-way rotation would not move at all;
    // Beyond360 makes the toast spin the whole way round.
    Rotate(_breadFlying, Vec3(_breadFailRotateX, 0, 0), _breadFailMoveDuration, Turn::Beyond360);
    // The toast's flight and spin take the same time as the hand's way back, so awaiting the hand
    // also brings the toast to its target before the small drop below.
    co_await Move(_handDragger, _handDraggerInitialPosition, _breadFailMoveDuration);
    // Started beside the rest, not awaited. A puff takes 0.35 seconds and the ending goes on for
    // 0.4, so with two or more puffs the smoke is still going when Mistake is called.
    StartRoutine(PlayHandWithBreadRedSmokeTween());
    co_await MoveBy(_breadFlying, {0.04f, -0.12f}, 0.1f).SetEase(Ease::InQuad);
    co_await Delay(0.3f);
    Mistake(2, 0.3f);
  }

  Routine PlayHandWithBreadRedSmokeTween() {
    const float seconds = _handWithBreadRedSmokeSingleOpDuration;
    for (const auto& puff : _handWithBreadRedSmokes) {
      // The rise lasts as long as both fades together: 0.175 seconds to appear and 0.175 to vanish
      // by default. The next puff starts when this one is gone.
      LocalMoveBy(puff, {0, _handWithBreadRedSmokeMoveY}, seconds);
      co_await Fade(puff, 1, seconds / 2);
      co_await Fade(puff, 0, seconds / 2).SetEase(Ease::InQuad);
    }
  }
};

REGISTER_COMPONENT(Level157Stage2);

}  // namespace pondero
