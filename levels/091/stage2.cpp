/*
 * Takes two separate inputs, filling the pot and holding the wand's tip, and joins them when the
 * spell lands. Accepted ingredients only set flags. Pressing the tip starts the ring tweens; an
 * early release shrinks the rings back, while the end of the third ring's growth leads through
 * MoveRingsToCauldron and RingsLanded to CastSpell. The flags are read after the cast effect has
 * reached the pot, and they choose between the servant and the plush bear. _hasCast and _blownUp
 * shut each other out, so the star and the spell cannot both take effect.
 */
#include <algorithm>

#include "levels/091/wizard_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// A spider, a rabbit and a frog go into the cauldron; then the wand's tip is held until its three
// rings are full, and they fly into the pot. With all three in it a monster servant rises; with
// fewer, only a plush bear. The star dropped on the tip blows up in the wizard's face.
class Level91Stage2 : public Level91WizardStage {
  Ref<Dragger> spiderDragger, rabbitDragger, frogDragger, starDragger;
  Ref<TriggerEmitter> cauldronTrigger, wandTipTrigger;
  Ref<Object> cauldronBubblingEffect;
  Ref<Toucher> wandTipToucher;
  List<Ref<Object>> energyRings;
  Ref<Object> energyRingStartPos, cauldronEnergyTarget;
  // The size of the last ring at full charge; the others stop at a share of it given by their
  // durations.
  Vec3 energyRingMaxScale{1, 1, 1};
  // Seconds of holding after which rings 0, 1 and 2 stop growing; the last is the full charge.
  Vec3 energyRingStoppingDurations{2, 4, 5};
  Ref<Object> monsterServant, monsterTargetPosition, ringTrace;
  // Merrow's dream of the crystal held till its rings are full; it goes once his servant comes.
  Ref<Object> chargeDream;
  Vec3 monsterTargetScale{1, 1, 1};
  Ref<Object> plushBear, explosionEffect, smokePuffEffect, energyCastEffect;
  Sound ingredientSplashSFX, magicChargeLoopSFX, cauldronPoofSFX, monsterAppearSFX;
  FIELDS(Level91WizardStage, spiderDragger, rabbitDragger, frogDragger, starDragger,
         cauldronTrigger, wandTipTrigger, cauldronBubblingEffect, wandTipToucher, energyRings,
         energyRingStartPos, cauldronEnergyTarget, energyRingMaxScale, energyRingStoppingDurations,
         monsterServant, monsterTargetPosition, ringTrace, chargeDream, monsterTargetScale,
         plushBear, explosionEffect, smokePuffEffect, energyCastEffect, ingredientSplashSFX,
         magicChargeLoopSFX, cauldronPoofSFX, monsterAppearSFX)

  bool _isCharging = false, _hasCast = false;
  // Set as the ingredient is accepted, so it counts even while it is still sinking into the pot.
  bool _spiderInCauldron = false, _rabbitInCauldron = false, _frogInCauldron = false;
  // The last ring is full: letting go now takes nothing back.
  bool _fullyCharged = false;
  // The star went off: no spell is cast after it.
  bool _blownUp = false;
  // One growth tween per ring, reached by index through RingTween.
  Tween _ring1ScaleTween, _ring2ScaleTween, _ring3ScaleTween;
  // Kept so that a new press can stop them: each one hides its ring when it ends.
  std::vector<Tween> _ringShrinkTweens;
  // Counted up as the rings set off and down as each lands; the one that brings it to zero
  // triggers the spell.
  int _ringsInFlight = 0;
  SoundHandle _magicChargeSound;

  float RingDuration(int ring) const {
    const Vec3& d = energyRingStoppingDurations;
    return ring == 0 ? d.x : ring == 1 ? d.y : d.z;
  }
  // Returns a reference, so that assigning to RingTween(i) changes the field itself.
  Tween& RingTween(int ring) {
    return ring == 0 ? _ring1ScaleTween : ring == 1 ? _ring2ScaleTween : _ring3ScaleTween;
  }
  // Capped at three because there are three durations and three growth tweens. Further rings in
  // the list are hidden by Prepare and never charged.
  int RingCount() const { return std::min<int>(3, static_cast<int>(energyRings.size())); }
  void KillRingGrowth() {
    for (int i = 0; i < 3; ++i) {
      RingTween(i).Kill();
      // The emptied handle keeps a later call from acting on a tween that is already finished
      // with.
      RingTween(i) = {};
    }
  }

  void Prepare() override {
    _hasCast = _isCharging = _fullyCharged = _blownUp = false;
    _spiderInCauldron = _rabbitInCauldron = _frogInCauldron = false;
    ringTrace->Show();
    KillRingGrowth();
    for (const auto& ring : energyRings) {
      ring->SetScale(0);
      ring->Hide();
    }
    for (const auto& effect : {cauldronBubblingEffect, monsterServant, plushBear, explosionEffect,
                               smokePuffEffect, energyCastEffect})
      effect->Hide();
    merrowAnimator->PlayAnimation("WizardIdle");
  }

  void Setup() override {
    On(cauldronTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnIngredientDroppedInCauldron(other); });
    On(wandTipToucher->onPress, [this] { OnWandPress(); });
    On(wandTipToucher->onRelease, [this] { OnWandRelease(); });
    On(wandTipTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnStarOnWand(other); });
    for (const auto& dragger : {spiderDragger, rabbitDragger, frogDragger, starDragger}) {
      dragger->Activate();
      RefuseWhenDroppedInVain(*this, dragger);
    }
  }

  void OnIngredientDroppedInCauldron(const Ref<Collider>& other) {
    const auto dragger = DraggedOf(other);
    if (!dragger) return;
    for (auto [ingredient, inCauldron] :
         {std::pair{spiderDragger, &_spiderInCauldron},
          std::pair{rabbitDragger, &_rabbitInCauldron}, std::pair{frogDragger, &_frogInCauldron}}) {
      // The flag check makes each ingredient count once, even if it enters the trigger again while
      // it sinks.
      if (dragger != ingredient || *inCauldron) continue;
      *inCauldron = true;
      HandleIngredientPlaced(ingredient);
    }
  }

  void HandleIngredientPlaced(const Ref<Dragger>& ingredient) {
    Play(ingredientSplashSFX);
    ingredient->Deactivate();
    if (!cauldronBubblingEffect->IsActiveSelf()) cauldronBubblingEffect->Show();
    const auto thing = ingredient->GetObject();
    // Moving and shrinking run side by side for the same 0.4 seconds, so the thing vanishes just
    // as it arrives.
    RegisterTween(Move(thing, cauldronTrigger->Position(), 0.4f).SetEase(Ease::InQuad));
    RegisterTween(
        ScaleTo(thing, 0, 0.4f).SetEase(Ease::InQuad).OnComplete([thing] { thing->Hide(); }));
  }

  void OnWandPress() {
    if (_hasCast || _blownUp) return;
    _isCharging = true;
    // An earlier loop is stopped before its handle is overwritten, or nothing could stop it
    // afterwards.
    StopMagicChargeSound();
    _magicChargeSound = Audio::PlayLooping(magicChargeLoopSFX);
    // Rings still shrinking from an earlier try are taken over by this one, or they would vanish
    // halfway through the new charge.
    for (const auto& shrink : _ringShrinkTweens) shrink.Kill();
    _ringShrinkTweens.clear();
    KillRingGrowth();
    // All rings grow at one speed. With durations 2, 4 and 5 they aim for 0.4, 0.8 and 1.0 of the
    // full scale, which is 0.2 per second for each, so they widen together until the first stops
    // at 2 seconds and the second at 4.
    const float full = energyRingStoppingDurations.z;
    for (int i = 0; i < RingCount(); ++i) {
      const auto ring = energyRings[i];
      ring->SetScale(0);
      ring->SetPosition(energyRingStartPos->Position());
      ring->Show();
      const float seconds = RingDuration(i);
      auto grow =
          ScaleTo(ring, energyRingMaxScale * (seconds / full), seconds)
              .SetEase(Ease::Linear)
              .OnUpdate([this, ring] { ring->SetPosition(energyRingStartPos->Position()); });
      // Only the third ring's end fires the spell, so a hold can finish only when energyRings has
      // three entries.
      if (i == 2)
        grow = grow.OnComplete([this] {
          // Set before the rings fly, because the finger is still down: the release that follows
          // must find the flag and leave the rings alone.
          _fullyCharged = true;
          MoveRingsToCauldron();
        });
      RingTween(i) = RegisterTween(grow);
    }
  }

  void OnWandRelease() {
    // A release counts only after a press that began a charge; one after the cast or the explosion
    // has nothing to undo.
    if (!_isCharging) return;
    _isCharging = false;
    StopMagicChargeSound();
    if (!_fullyCharged) ResetCharge();
  }

  // The rings shrink back, the largest first, and all are gone together.
  void ResetCharge() {
    StopMagicChargeSound();
    KillRingGrowth();
    const float full = energyRingStoppingDurations.z;
    for (int i = 0; i < RingCount(); ++i) {
      const auto ring = energyRings[i];
      if (!ring->IsActiveSelf()) continue;
      // Each ring waits for the rest of the full time, then shrinks for its own. With 2, 4 and 5
      // the delays are 3, 1 and 0 seconds, so all three end at second 5, even when the charge was
      // let go early and the rings were smaller.
      const float seconds = RingDuration(i);
      _ringShrinkTweens.push_back(RegisterTween(ScaleTo(ring, 0, seconds)
                                                    .SetEase(Ease::Linear)
                                                    .SetDelay(full - seconds)
                                                    .OnComplete([ring] { ring->Hide(); })));
    }
  }

  void MoveRingsToCauldron() {
    StopMagicChargeSound();
    KillRingGrowth();
    // The count is complete before the loop ends, as each ring needs half a second to land; the
    // check after the loop therefore sees zero only when no ring was showing.
    _ringsInFlight = 0;
    for (int i = 0; i < RingCount(); ++i) {
      const auto ring = energyRings[i];
      if (!ring->IsActiveSelf()) continue;
      ++_ringsInFlight;
      RegisterTween(Sequence()
                        .Join(Move(ring, cauldronEnergyTarget->Position(), 0.5f))
                        .Join(ScaleTo(ring, 0, 0.5f).SetEase(Ease::InQuad))
                        .OnComplete([this, ring] {
                          ring->Hide();
                          if (--_ringsInFlight == 0) RingsLanded();
                        }));
    }
    // With no ring left to fly, the spell goes off at once rather than never.
    if (_ringsInFlight == 0) RingsLanded();
  }

  void RingsLanded() {
    Play(cauldronPoofSFX);
    CastSpell();
  }

  void CastSpell() {
    // Rings that fill up after the star went off still fly and sound, but their spell ends here.
    if (_hasCast || _blownUp) return;
    _hasCast = true;
    // From here on no further ingredient can be dragged to the pot while the effect is on its way.
    for (const auto& dragger : {spiderDragger, rabbitDragger, frogDragger, starDragger})
      dragger->Deactivate();
    auto sequence = Sequence();
    for (const auto& ring : energyRings)
      if (ring->IsActiveSelf())
        sequence = sequence.Join(ScaleTo(ring, 0, 0.2f).OnComplete([ring] { ring->Hide(); }));
    // The effect is put at its start inside the sequence, just ahead of the move appended after
    // it.
    sequence = sequence.Call([this] {
      energyCastEffect->SetPosition(energyRingStartPos->Position());
      energyCastEffect->Show();
    });
    sequence = sequence.Append(Move(energyCastEffect, cauldronEnergyTarget->Position(), 0.5f));
    RegisterTween(sequence.Call([this] {
      energyCastEffect->Hide();
      if (_spiderInCauldron && _rabbitInCauldron && _frogInCauldron) {
        HandleSuccess();
      } else {
        HandleInsufficientIngredientsMistake();
      }
    }));
  }

  void HandleSuccess() {
    DisableInputs();
    Play(monsterAppearSFX);
    monsterServant->Show();
    // The charge is spent: no trace of its rings is left round the crystal.
    ringTrace->Hide();
    chargeDream->Hide();
    const Vec3 s = cauldronEnergyTarget->Position(), e = monsterTargetPosition->Position();
    // Half the sum of the heights plus half their difference is the higher end, so the arc's
    // middle lies one unit above it. From height 0 to 2 that gives 1 + 1 + 1 = 3.
    const Vec3 middle{(s.x + e.x) / 2, (s.y + e.y) / 2 + std::abs(e.y - s.y) * 0.5f + 1,
                      (s.z + e.z) / 2};
    monsterServant->SetPosition(s);
    monsterServant->SetScale(0);
    RegisterTween(
        Sequence()
            .Join(FollowPath(monsterServant, {s, middle, e}, 0.8f, PathType::CatmullRom))
            .Join(ScaleTo(monsterServant, monsterTargetScale, 0.8f).SetEase(Ease::OutBack)));
    merrowAnimator->PlayAnimation("WizardHappy");
    RegisterTween(Sequence().Wait(0.5f).Call([this] { Complete(0.5f); }));
  }

  void HandleInsufficientIngredientsMistake() {
    const Vec3 place = cauldronEnergyTarget->Position();
    RegisterTween(Sequence()
                      .Call([this, place] {
                        // Scale is zeroed before showing, so the puff does not flash at its old
                        // size before it grows.
                        smokePuffEffect->SetPosition(place);
                        smokePuffEffect->SetScale(0);
                        smokePuffEffect->Show();
                      })
                      .Append(ScaleTo(smokePuffEffect, 1, 0.4f))
                      .Call([this, place] {
                        plushBear->SetPosition(place);
                        plushBear->SetScale(0);
                        plushBear->Show();
                        // The bear's growth and the smoke's fading are registered on their own and
                        // do not hold up the outer sequence. The mistake comes 0.3 seconds after
                        // the bear appears, while the smoke is gone only after 0.8.
                        RegisterTween(ScaleTo(plushBear, 1, 0.4f).SetEase(Ease::OutBack));
                        RegisterTween(
                            ScaleTo(smokePuffEffect, 0, 0.3f).SetDelay(0.5f).OnComplete([this] {
                              smokePuffEffect->Hide();
                            }));
                      })
                      .Wait(0.3f)
                      .Call([this] { Mistake(2, 1.5f); }));
  }

  void OnStarOnWand(const Ref<Collider>& other) {
    if (DraggedOf(other) == starDragger) HandleStarMistake();
  }

  void HandleStarMistake() {
    if (_blownUp || _hasCast) return;
    // Set before the explosion starts, so that from this moment a press begins no charge and no
    // spell can be cast.
    _blownUp = true;
    for (const auto& dragger : {starDragger, spiderDragger, rabbitDragger, frogDragger})
      dragger->Deactivate();
    // The callback takes back only a charge still being held; one let go earlier was already reset
    // by OnWandRelease.
    BlowUpStar(starDragger, wandTipToucher->Position(), explosionEffect, [this] {
      if (_isCharging) ResetCharge();
    });
  }

  void StopMagicChargeSound() {
    if (_magicChargeSound.IsPlaying()) _magicChargeSound.Stop();
    _magicChargeSound = {};
  }

  void OnDeactivate() override {
    Level91WizardStage::OnDeactivate();
    // The charge sound loops until it is stopped, so leaving the stage in the middle of a hold has
    // to end it here.
    StopMagicChargeSound();
    KillCachedTweens();
  }
};

REGISTER_COMPONENT(Level91Stage2);

}  // namespace pondero
