/*
 * The small rock dragged into the large one starts Strike, which brings out the sparks; the candle
 * dragged into the sparks starts LightCandle, which wins. The knife can reach the cake at any
 * point before that and ends the stage with a mistake. The sparks trigger links the two winning
 * steps: its state also tells whether the candle should wiggle when it returns home.
 */
#include "game/core/animation/attention_wiggle.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Nobody brought matches, but two rocks make sparks. The knife only ruins the cake.
class Level156Stage2 : public Stage {
  static constexpr auto kSmallRock = "CustomTag1", kCandle = "CustomTag2", kKnife = "CustomTag3";

  Ref<Dragger> _smallRockDragger, _candleDragger, _knifeDragger;
  Ref<TriggerEmitter> _largeRockTrigger, _sparksTrigger, _cakeTrigger;
  Ref<Object> _candleFlame, _knifeStageContainer, _smallRockTargetPoint, _cakeNormal, _cakeSmashed;
  Ref<Character> _manAnimator, _boyAnimator;
  // Once there are sparks, the candle fidgets until it is held to them: that is what they wait for.
  Ref<AttentionWiggle> _candleWiggle;
  Sound anvilHammerHitsSFX, igniteFireStartSFX, boyLaughSFX, hitSplatSFX, boyCryFunnySFX;
  FIELDS(Stage, _smallRockDragger, _candleDragger, _knifeDragger, _largeRockTrigger, _sparksTrigger,
         _cakeTrigger, _candleFlame, _knifeStageContainer, _smallRockTargetPoint, _cakeNormal,
         _cakeSmashed, _manAnimator, _boyAnimator, _candleWiggle, anvilHammerHitsSFX,
         igniteFireStartSFX, boyLaughSFX, hitSplatSFX, boyCryFunnySFX)

  Ref<Object> _knifeOriginalParent;
  Vec3 _knifeOriginalLocalPos, _knifeOriginalLocalRot;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_smallRockDragger, _candleDragger, _knifeDragger})
      RefuseWhenDroppedInVain(*this, thing);
    OnDraggedInto(_largeRockTrigger, kSmallRock, [this](auto rock) { StartRoutine(Strike(rock)); });
    OnDraggedInto(_sparksTrigger, kCandle, [this] { StartRoutine(LightCandle()); });
    OnDraggedInto(_cakeTrigger, kKnife, [this] { SmashCake(); });

    // The knife's home is recorded before the drag handler below can change its parent, as all
    // three values describe its place under the first one.
    _knifeOriginalParent = _knifeDragger->Parent();
    _knifeOriginalLocalPos = _knifeDragger->LocalPosition();
    _knifeOriginalLocalRot = _knifeDragger->LocalAngles();
    On(_knifeDragger->onDragStarted, [this] { _knifeDragger->SetParent(_knifeStageContainer); });
    On(_knifeDragger->onPositionReset, [this] { OnKnifePositionReset(); });
    On(_candleDragger->onDragStarted, [this] { _candleWiggle->Stop(); });
    On(_candleDragger->onPositionReset, [this] {
      // LightCandle deactivates the trigger and then sends the candle home itself. Without the
      // second test the lit candle would start to wiggle on arrival.
      if (_sparksTrigger->IsActiveSelf() && _sparksTrigger->IsActive()) _candleWiggle->Play();
    });
  }

  void OnKnifePositionReset() {
    // The parent comes first: the local position and angles only mean the old place once the old
    // parent is back.
    _knifeDragger->SetParent(_knifeOriginalParent);
    _knifeDragger->SetLocalPosition(_knifeOriginalLocalPos);
    _knifeDragger->SetLocalAngles(_knifeOriginalLocalRot);
  }

  Routine Strike(Ref<Collider> smallRock) {
    _smallRockDragger->Deactivate();
    // Switched off so that the rock, on its way to the target point, sets off no further trigger.
    smallRock->SetEnabled(false);
    // Not awaited: the large rock turns during the same 0.2 seconds in which the small one moves
    // in.
    Rotate(_largeRockTrigger, 75, 0.2f);
    co_await MoveAndRotate(smallRock, _smallRockTargetPoint, 0.2f);
    Play(anvilHammerHitsSFX);
    co_await Shake(smallRock, 1, 0.1f);
    _sparksTrigger->Show();
    ScaleTo(_sparksTrigger, 0, 0.2f).From();
    // A candle already in hand when the sparks appear is left alone. If it is let go elsewhere,
    // the position reset handler starts the wiggle.
    if (!_candleDragger->IsDragging()) _candleWiggle->Play();
  }

  Routine LightCandle() {
    DisableInputs();
    _candleWiggle->Stop();
    // This has to come before the candle's reset below, whose handler looks at the trigger.
    _sparksTrigger->Deactivate();
    _candleDragger->Deactivate();
    co_await Rotate(_candleDragger, 45, 0.3f);
    Play(igniteFireStartSFX);
    _candleFlame->Show();
    // The scale is relative: a flame of size 1 pulses between 1 and 1.1, for as long as it lasts.
    ScaleTo(_candleFlame, 0.1f, 0.2f).SetRelative().SetLoops(kForever, LoopType::Yoyo);
    _candleDragger->ResetPosition();
    Rotate(_candleDragger, 0, 0.2f);
    // The way home and the turn back to 0 are both under way by now. Waiting for the reset's own
    // duration lets the boy laugh when the candle is back on its place.
    co_await Delay(_candleDragger->autoResetDuration);
    Play(boyLaughSFX);
    _boyAnimator->PlayAnimation("BoyHappy");
    Complete(0.5f);
  }

  // Nothing here waits: the knife vanishes, the cake is swapped and both characters react at once.
  void SmashCake() {
    Play(hitSplatSFX);
    Play(boyCryFunnySFX);
    _knifeDragger->Hide();
    ReplaceWith(_cakeNormal, _cakeSmashed);
    _manAnimator->PlayAnimation("ManSurprised");
    _boyAnimator->PlayAnimation("BoyCries");
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level156Stage2);

}  // namespace pondero
