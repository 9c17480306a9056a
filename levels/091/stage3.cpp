/*
 * Runs the stage as a one-way sequence of phases driven by trigger and drag events. Prepare resets
 * state and looks, and Setup attaches the handlers. The fourth orb unlocks the wand for vertical
 * dragging, OnWandDrag adds up its time in motion, and a full charge opens the mouth trigger and
 * starts a timed window. The end of that window, the wand reaching the mouth and the star then
 * compete to decide the attempt, so the wand and the star both kill the window's tween when they
 * win. During the wand's flight into the mouth _phase still reads TransferPhase, and _wandInMouth
 * is what marks the attempt as decided.
 */
#include <algorithm>
#include <cmath>

#include "levels/091/wizard_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Four orbs feed the wand; shaken up and down it charges, puffing smoke, and charged it must be
// pushed into the monster's mouth before the charge bursts it. The star blows up in any phase.
class Level91Stage3 : public Level91WizardStage {
 public:
  // Phases only move forward until Prepare starts again. A mistake leaves the phase as it was and
  // stops play by switching the draggers off.
  enum class StagePhase { CollectOrbs = 0, ChargePhase = 1, TransferPhase = 2, Complete = 3 };

  // Seconds of actual movement within one drag, not seconds since the drag began.
  static constexpr float ChargeDuration = 3.0f;
  static constexpr float TransferWindow = 2.0f;
  static constexpr float SmokeActivationInterval = 0.3f;

 private:
  static constexpr int kOrbs = 4;
  // Less than this between two steps is a hand held still.
  static constexpr float kMovingDistance = 0.03f;

  List<Ref<Dragger>> energyOrbs;
  Ref<Dragger> wandDragger;
  Ref<TriggerEmitter> wandTipTrigger;
  Ref<Object> wandTipPosition, wandNormal, wandShattered;
  List<Ref<Object>> wandShatterDebris, wandGlowLevels, wandSmokeEffects;
  float smokeRiseDistance = 1.0f, smokeDuration = 0.9f;
  Ref<Dragger> starDragger;
  Ref<TriggerEmitter> starWandTrigger;
  Ref<Object> monster;
  Ref<TriggerEmitter> monsterMouthTrigger;
  Ref<Object> monsterMouthTarget, monsterFedLook, monsterCraving, wandChargedLook;
  Ref<Object> successExplosionEffect, externalExplosionEffect;
  Sound orbAbsorbSFX, smokePuffSFX, lightningStrikeSFX, monsterGulpSFX, wizardHappySFX;
  FIELDS(Level91WizardStage, energyOrbs, wandDragger, wandTipTrigger, wandTipPosition, wandNormal,
         wandShattered, wandShatterDebris, wandGlowLevels, wandSmokeEffects, smokeRiseDistance,
         smokeDuration, starDragger, starWandTrigger, monster, monsterMouthTrigger,
         monsterMouthTarget, monsterFedLook, monsterCraving, wandChargedLook,
         successExplosionEffect, externalExplosionEffect, orbAbsorbSFX, smokePuffSFX,
         lightningStrikeSFX, monsterGulpSFX, wizardHappySFX)

  StagePhase _phase = StagePhase::CollectOrbs;
  // Indexed like energyOrbs, so the two must keep the same order.
  std::array<bool, kOrbs> _orbPlaced{};
  int _orbsPlacedCount = 0;
  bool _isCharging = false, _wandInMouth = false, _setupDone = false;
  // _lastYDirection is 1 for up, -1 for down and 0 until the first real movement of a charging
  // drag.
  float _chargeTime = 0, _lastYDirection = 0;
  Vec3 _lastWandPosition;
  double _lastDragTime = 0, _lastSmokeActivationTime = 0;
  Tween _transferWindowTween;
  // Slot i holds the tween of wandSmokeEffects[i]. Prepare sizes it to match, which
  // ActivateSmokeEffect relies on when it indexes without a check.
  std::vector<Tween> _smokeLoopTweens;

  static double Now() { return Time::Now(); }
  Ref<Object> Wand() const { return wandDragger->GetObject(); }

  void Prepare() override {
    _phase = StagePhase::CollectOrbs;
    _orbsPlacedCount = 0;
    _orbPlaced.fill(false);
    for (const auto& glow : wandGlowLevels) glow->Hide();
    // Must come before the assign below, which overwrites the handles: a puff still rising could
    // no longer be stopped through them.
    StopSmokeTweens();
    _smokeLoopTweens.assign(wandSmokeEffects.size(), Tween());
    for (const auto& puff : wandSmokeEffects) puff->Hide();
    successExplosionEffect->Hide();
    externalExplosionEffect->Hide();
    monsterFedLook->Hide();
    monsterCraving->Show();
    wandChargedLook->Hide();
    wandShattered->Hide();
    for (const auto& piece : wandShatterDebris) piece->Hide();
    _wandInMouth = _isCharging = false;
    _lastYDirection = _chargeTime = 0;
    _lastSmokeActivationTime = 0;
    _lastWandPosition = Wand()->Position();
    _transferWindowTween.Kill();
    _transferWindowTween = {};
    merrowAnimator->PlayAnimation("WizardIdle");
  }

  void Setup() override {
    // Prepare does not clear this flag, so a repeated call cannot attach the handlers twice and
    // count one event two times.
    if (_setupDone) return;
    _setupDone = true;
    On(wandTipTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnOrbDroppedOnWand(other); });
    On(starWandTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnStarOnWand(other); });
    On(monsterMouthTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnWandInMouth(other); });
    On(wandDragger->onDragStarted, [this] { OnWandDragStarted(); });
    On(wandDragger->onDrag, [this] { OnWandDrag(); });
    On(wandDragger->onDragEnded, [this] { OnWandDragEnded(); });
    // Closed until OnChargingComplete opens it, when the wand has something to deliver.
    monsterMouthTrigger->Deactivate();
    for (const auto& orb : energyOrbs) {
      orb->Activate();
      RefuseWhenDroppedInVain(*this, orb);
    }
    starDragger->Activate();
    RefuseWhenDroppedInVain(*this, starDragger);
  }

  // Collecting the orbs.
  void OnOrbDroppedOnWand(const Ref<Collider>& other) {
    if (_phase != StagePhase::CollectOrbs) return;
    const auto thing = other->GetObject();
    // The collider may sit on the orb's own object or on one beneath it, so both are matched.
    const auto orb = std::ranges::find_if(energyOrbs, [&](const Ref<Dragger>& each) {
      return thing == each->GetObject() || thing->IsInside(each->GetObject());
    });
    if (orb == energyOrbs.end()) return;
    const auto index = static_cast<size_t>(orb - energyOrbs.begin());
    // Only one let go over the tip; one sliding home across it is not fed to the wand.
    if (index >= _orbPlaced.size() || _orbPlaced[index] || !(*orb)->IsDragging()) return;
    // Marked before the orb is switched off, so another trigger event from the same orb is turned
    // away above and the count cannot reach kOrbs with fewer than four different orbs.
    _orbPlaced[index] = true;
    Play(orbAbsorbSFX);
    (*orb)->Deactivate();
    (*orb)->GetObject()->Hide();
    UpdateWandGlow(++_orbsPlacedCount);
    if (_orbsPlacedCount == kOrbs) {
      _phase = StagePhase::ChargePhase;
      EnableChargingPhase();
    }
  }

  void UpdateWandGlow(int count) {
    for (const auto& glow : wandGlowLevels) glow->Hide();
    // One level is lit at a time: the third orb shows wandGlowLevels[2]. A count beyond the list
    // leaves them all hidden.
    if (count >= 1 && count <= static_cast<int>(wandGlowLevels.size()))
      wandGlowLevels[count - 1]->Show();
  }

  void EnableChargingPhase() {
    wandDragger->Activate();
    _lastYDirection = _chargeTime = 0;
    _isCharging = false;
    _lastSmokeActivationTime = 0;
    // Charging measures only y, so the wand is held to the vertical until OnChargingComplete frees
    // both axes.
    wandDragger->isHorizontal = false;
    wandDragger->isVertical = true;
    _lastWandPosition = Wand()->Position();
  }

  // Charging: only a wand on the move charges, and only within one drag.
  void OnWandDragStarted() {
    // A wand picked up again in the transfer phase must not set _isCharging, or it would start
    // smoking again.
    if (_phase != StagePhase::ChargePhase) return;
    _chargeTime = 0;
    _isCharging = true;
    _lastYDirection = 0;
    _lastDragTime = Now();
    _lastSmokeActivationTime = 0;
    _lastWandPosition = Wand()->Position();
  }

  void OnWandDrag() {
    // The clock advances on every step, even a still one. Otherwise a pause of one second would be
    // added whole to the charge by the next moving step.
    const double previous = std::exchange(_lastDragTime, Now());
    const float dy = Wand()->Position().y - _lastWandPosition.y;
    // Compared with the previous step, not with the start of the drag: a step of 0.05 counts,
    // while a slow drift of 0.02 per step does not add up to a movement.
    const bool moving = std::abs(dy) > kMovingDistance;
    if (moving) {
      const float direction = dy < 0 ? -1.0f : 1.0f;
      // The first movement puffs at once, and later ones at most every 0.3 seconds by this timer.
      // A change of direction below adds its own puff and restarts the interval.
      if (_lastYDirection == 0 ||
          (_isCharging && Now() - _lastSmokeActivationTime >= SmokeActivationInterval)) {
        ActivateSmokeEffect();
        _lastSmokeActivationTime = Now();
      }
      if (_lastYDirection != 0 && _lastYDirection != direction) {
        if (_isCharging) ActivateSmokeEffect();
        _lastSmokeActivationTime = Now();
      }
      _lastYDirection = direction;
    }
    if (_phase == StagePhase::ChargePhase && moving && _isCharging) {
      _chargeTime += static_cast<float>(Now() - previous);
      // This can happen in the middle of a drag, which then goes on as the transfer without the
      // player letting go.
      if (_chargeTime >= ChargeDuration) OnChargingComplete();
    }
    _lastWandPosition = Wand()->Position();
  }

  void OnWandDragEnded() {
    // Letting go after 2.9 seconds of movement loses the whole charge. Once the charge is complete
    // the phase has changed, so a release no longer resets anything.
    if (_phase != StagePhase::ChargePhase || !_isCharging || _chargeTime >= ChargeDuration) return;
    _isCharging = false;
    _chargeTime = _lastYDirection = 0;
    _lastSmokeActivationTime = 0;
    DeactivateAllSmoke();
  }

  void ActivateSmokeEffect() {
    // A hidden puff is a free one. When all are in the air the request is dropped, with no sound
    // either, rather than cutting one short.
    const auto free = std::ranges::find_if(
        wandSmokeEffects, [](const Ref<Object>& puff) { return !puff->IsActiveSelf(); });
    if (free == wandSmokeEffects.end()) return;
    const auto index = static_cast<size_t>(free - wandSmokeEffects.begin());
    const auto puff = *free;
    const Vec3 place = wandTipPosition->Position();
    puff->SetPosition(place);
    Play(smokePuffSFX);
    const auto sprites = puff->GetAllInChildren<Sprite>(Inactive::Include);
    for (const auto& sprite : sprites) sprite->SetAlpha(0);
    puff->Show();
    _smokeLoopTweens[index].Kill();
    auto sequence = Sequence().Join(
        MoveY(puff, place.y + smokeRiseDistance, smokeDuration).SetEase(Ease::OutQuad));
    // With the default 0.9 seconds each sprite fades in over 0.36 and out over the remaining 0.54,
    // so it is gone just as the rise ends.
    for (const auto& sprite : sprites)
      sequence = sequence.Join(Fade(sprite, 1, 0.4f * smokeDuration))
                     .Insert(0.4f * smokeDuration, Fade(sprite, 0, 0.6f * smokeDuration));
    _smokeLoopTweens[index] = RegisterTween(sequence.OnComplete([this, puff, sprites, index] {
      for (const auto& sprite : sprites) sprite->SetAlpha(0);
      puff->Hide();
      // Hiding the puff above returns it to the pool, and clearing the slot drops the finished
      // tween.
      _smokeLoopTweens[index] = {};
    }));
  }

  void StopSmokeTweens() {
    for (auto& tween : _smokeLoopTweens) {
      tween.Kill();
      tween = {};
    }
  }

  void DeactivateAllSmoke() {
    StopSmokeTweens();
    for (const auto& puff : wandSmokeEffects) {
      puff->Hide();
      for (const auto& sprite : puff->GetAllInChildren<Sprite>(Inactive::Include))
        sprite->SetAlpha(0);
    }
  }

  void OnChargingComplete() {
    if (_phase != StagePhase::ChargePhase) return;
    _phase = StagePhase::TransferPhase;
    _isCharging = _wandInMouth = false;
    DeactivateAllSmoke();
    // The smoke stops and the crystal crackles: the wand is as the monster dreams of it.
    wandChargedLook->Show();
    RegisterTween(PunchScale(wandChargedLook, 0.3f, 0.4f, 4));
    // The wand may now travel sideways too, since the mouth need not lie straight above or below
    // it.
    wandDragger->isHorizontal = wandDragger->isVertical = true;
    monsterMouthTrigger->Activate();
    // The callback tests the phase and _wandInMouth again, so the wand bursts only if it has not
    // been accepted by then.
    _transferWindowTween = RegisterTween(Sequence().Wait(TransferWindow).Call([this] {
      if (_phase == StagePhase::TransferPhase && !_wandInMouth) HandleLateTransferMistake();
    }));
  }

  // Transfer and success.
  void OnWandInMouth(const Ref<Collider>& other) {
    if (_phase != StagePhase::TransferPhase) return;
    const auto thing = other->GetObject();
    const bool isWand =
        other->GetInParent<Dragger>() == wandDragger || thing == Wand() || thing->IsInside(Wand());
    if (!isWand || !wandDragger->IsDragging()) return;
    // Set before the flight starts, because the phase becomes Complete only after it: until then
    // this flag makes HandleStarMistake give way.
    _wandInMouth = true;
    _transferWindowTween.Kill();
    _transferWindowTween = {};
    // The drag ends before the tween below takes over the wand's position.
    wandDragger->CancelDrag(false);
    wandDragger->Deactivate();
    RegisterTween(
        Sequence()
            .Join(Move(Wand(), monsterMouthTarget->Position(), 0.3f).SetEase(Ease::OutBack))
            .Join(Rotate(Wand(), monsterMouthTarget->Angles(), 0.3f).SetEase(Ease::OutBack))
            .OnComplete([this] {
              Play(lightningStrikeSFX);
              OnWandSuccessfullyPlaced();
            }));
  }

  // This stage's own: every thing that can be dragged stops, the stage's input is left alone.
  void DisableInputs() {
    for (const auto& orb : energyOrbs) orb->Deactivate();
    starDragger->Deactivate();
    wandDragger->Deactivate();
  }

  // The monster swallows the wand whole and grins, full, while Merrow cheers at his well-fed pet.
  void OnWandSuccessfullyPlaced() {
    DisableInputs();
    // Grows for 0.3 seconds, holds for 0.5 and shrinks for 0.3. The swap of looks at 0.6 falls
    // while it is at full size, and it is gone at 1.1, just before Complete is called at about
    // 1.2.
    Burst(successExplosionEffect, monsterMouthTarget->Position(), 0.3f, 0.5f);
    DeactivateAllSmoke();
    Play(wizardHappySFX);
    merrowAnimator->PlayAnimation("WizardHappy");
    _phase = StagePhase::Complete;
    RegisterTween(Sequence().Wait(0.6f).Call([this] {
      Play(monsterGulpSFX);
      Wand()->Hide();
      monsterFedLook->Show();
      monsterCraving->Hide();
      RegisterTween(PunchScale(monster, 0.12f, 0.6f, 4).OnComplete([this] { Complete(1.0f); }));
    }));
  }

  // Mistakes.
  void HandleLateTransferMistake() {
    DisableInputs();
    // Read once, so that the broken wand, the blast and the debris all start from the same point.
    const Vec3 at = Wand()->Position();
    wandNormal->Hide();
    wandShattered->SetPosition(at);
    wandShattered->Show();
    Burst(externalExplosionEffect, at, 0.3f, 0.3f);
    DeactivateAllSmoke();
    for (const auto& piece : wandShatterDebris) {
      piece->SetPosition(at);
      piece->Show();
      Vec2 away = Random::InsideUnitCircle();
      const float length = std::hypot(away.x, away.y);
      // Keeps only the direction, as reach sets the distance: a draw of (0.3, 0.4) has length 0.5
      // and becomes (0.6, 0.8). A draw almost at the centre has no usable direction and is not
      // divided.
      away = length > 1e-5f ? Vec2(away.x / length, away.y / length) : Vec2();
      const float reach = Random::Range(0.5f, 1.5f);
      Move(piece, at + Vec3(away.x * reach, away.y * reach), 0.5f).SetEase(Ease::OutQuad);
    }
    Wand()->Hide();
    merrowAnimator->PlayAnimation("WizardExplode");
    Mistake(2, 1.5f);
  }

  void OnStarOnWand(const Ref<Collider>& other) {
    // Has no test of the phase, so the star counts while orbs are being collected as well as
    // later. DraggedOf gives an empty reference for a star that is not in the player's hand.
    if (DraggedOf(other) == starDragger) HandleStarMistake();
  }

  // The star decides the attempt, unless the wand is already on its way into the mouth: the charge
  // that would have burst the wand meanwhile bursts nothing.
  void HandleStarMistake() {
    if (_wandInMouth) return;
    // A star arriving 1.8 seconds into the window is still on its 0.2 second flight or going off
    // when the window would end, and the attempt would then report a second mistake.
    _transferWindowTween.Kill();
    _transferWindowTween = {};
    DisableInputs();
    starDragger->CancelDrag(false);
    BlowUpStar(starDragger, wandTipPosition->Position(), externalExplosionEffect);
  }

  // The window and smoke callbacks capture this stage, so their tweens are killed with it and
  // cannot act on it after it is switched off.
  void OnDeactivate() override {
    Level91WizardStage::OnDeactivate();
    KillCachedTweens();
    _transferWindowTween.Kill();
    _transferWindowTween = {};
    StopSmokeTweens();
  }
};

REGISTER_COMPONENT(Level91Stage3);

}  // namespace pondero
