/*
 * Moves a swarm of bees about a box and lets the player drive them out with burning paper. Update
 * flies and bounces each bee not marked isBurning, while trigger contacts go through OnBee to the
 * bee's record in _beeDataList. Smoke turns a bee towards the window, entering there with the
 * paper lit marks it, and leaving the mask counts it as escaped; the last one wins. A bee touched
 * by the flame, or clicked, is taken out of Update and ends in a mistake.
 */
#include <cmath>

#include "engine/render/sorting.h"
#include "game/core/helpers/values.h"
#include "levels/kit/gags.h"

namespace pondero {

// Smoke sends the bees to the window; the flame under it must not touch them.
class Level20Stage5 : public Stage {
  static constexpr auto kBee = "CustomTag1", kPaper = "CustomTag2", kAsh = "CustomTag3";
  static constexpr float kBeeScale = 0.3f, kPaperScale = 0.5f;

  struct BeeData {
    Ref<Object> object;
    Vec2 direction;
    bool isBurning = false;  // or attacking: it no longer flies by itself
    bool isOnWindow = false;
  };

  Ref<Character> man;
  Ref<TriggerEmitter> fireTrigger, burningAreaTrigger, windowBeeTrigger, windowMaskTrigger,
      smokeTrigger;
  Ref<Dragger> paperDragger;
  Ref<Toucher> manToucher;
  List<Ref<Toucher>> beeTouchers;
  Ref<Collider> beeBounds;
  Ref<Object> paperFireEffect, beesOutside;
  Ref<Sprite> ashEffect;
  List<Ref<Object>> bees;
  List<Ref<TriggerEmitter>> groundTriggers;
  float beeSpeed = 1.5f;
  Sound fliesBuzzBeeSFX, maleFunnyCartoonCrySFX, maleWorriedScaredSFX, fallCrashCartoonSFX,
      igniteFireStartSFX, laserEvaporateSFX, maleWohooCheerSFX;
  FIELDS(Stage, man, fireTrigger, burningAreaTrigger, windowBeeTrigger, windowMaskTrigger,
         smokeTrigger, paperDragger, manToucher, beeTouchers, beeBounds, paperFireEffect,
         beesOutside, ashEffect, bees, groundTriggers, beeSpeed, fliesBuzzBeeSFX,
         maleFunnyCartoonCrySFX, maleWorriedScaredSFX, fallCrashCartoonSFX, igniteFireStartSFX,
         laserEvaporateSFX, maleWohooCheerSFX)

  List<BeeData> _beeDataList;
  bool _isPaperOnFire = false;
  int _escapedBees = 0;
  float _lastDragX = 0;

  void Prepare() override { man->PlayAnimation("Man4Idle2"); }

  void Setup() override {
    Play(fliesBuzzBeeSFX);
    Play(maleFunnyCartoonCrySFX);
    SetupBees();
    // Tapped, he only shrinks from the bees: the smoke is for the player to make.
    StirWhenPressed(*this, manToucher, maleWorriedScaredSFX,
                    [this] { return Shake(man, 0.35f, {0.05f, 0}, {.vibrato = 25}); });
    OnEnter(fireTrigger, kPaper, [this] { LightPaper(); });
    On(paperDragger->onDragStarted, [this] { _lastDragX = paperDragger->Position().x; });
    On(paperDragger->onDrag, [this] { LeanPaper(); });
    OnBee(smokeTrigger->onTriggerEnter2D, &Level20Stage5::PushBeeAway);
    OnBee(windowBeeTrigger->onTriggerEnter2D, &Level20Stage5::SetBeeMaskInteraction);
    OnBee(windowMaskTrigger->onTriggerExit2D, &Level20Stage5::BeeEscaped);
    OnBee(burningAreaTrigger->onTriggerEnter2D, &Level20Stage5::BurnBee);
    for (auto ground : groundTriggers) {
      OnEnter(ground, kAsh, [this] {
        // Stop the fall before turning the ash flat; the other way round, KillTweens would also
        // end the new rotation.
        KillTweens(ashEffect);
        Rotate(ashEffect, 0, 0.2f);
      });
    }
  }

  void SetupBees() {
    _beeDataList.clear();
    for (int i = 0; i < bees.Count(); ++i) {
      _beeDataList.push_back({bees[i], DegreeToVector2(Random::Range(0.f, 360.f))});
      // The handler keeps the index and looks the record up at the click, because a reference
      // could be left dangling as push_back grows the list.
      On(beeTouchers[i]->onClick, [this, i] { BeeHumanAttack(_beeDataList[i]); });
    }
  }

  // Turns a collider into its BeeData before calling the step. The collider must sit on the bee's
  // own object, since objects are compared, and contacts outside play are dropped.
  void OnBee(Event<Ref<Collider>>& contact, void (Level20Stage5::*step)(BeeData&)) {
    On(contact, [this, step](const Ref<Collider>& other) {
      if (!IsPlaying() || !other || !other->HasTag(kBee)) return;
      for (BeeData& bee : _beeDataList)
        if (bee.object == other->GetObject()) (this->*step)(bee);
    });
  }

  void Update() override {
    const Box bounds = beeBounds->Bounds();
    for (BeeData& bee : _beeDataList) {
      if (bee.isBurning) continue;
      const Vec2 next = bee.object->Position().XY() + bee.direction * (beeSpeed * Time::Delta());
      // ClosestPoint pulls the step back to the box, and an axis that had to change is the one
      // that hit a wall. With the right edge at 4, a step to 4.02 lands on 4 and turns direction.x
      // from 0.8 to -0.8.
      const Vec2 inside = bounds.ClosestPoint(next);
      if (inside.x != next.x) bee.direction.x = -bee.direction.x;
      if (inside.y != next.y) bee.direction.y = -bee.direction.y;
      bee.object->SetPosition(Vec3(inside).WithZ(1));
      bee.object->SetScale(Facing(kBeeScale, bee.direction.x < 0));
    }
  }

  // Mirrors by the sign of x alone: Facing(0.3f, false) gives (-0.3, 0.3, 0.3).
  static Vec3 Facing(float scale, bool asDrawn) { return {asDrawn ? scale : -scale, scale, scale}; }

  void LightPaper() {
    Play(igniteFireStartSFX);
    paperFireEffect->Show();
    paperDragger->autoResetPositionOnRelease = false;
    _isPaperOnFire = true;
  }

  void LeanPaper() {
    if (!_isPaperOnFire) return;
    // Moving right from 1.0 to 1.2 leans it to -35, and back to 1.1 leans it to 35, mirrored.
    // Steps of 0.001 or less keep the last lean, so a straight upward drag does not flip it.
    const float x = paperDragger->Position().x, dx = x - std::exchange(_lastDragX, x);
    if (std::abs(dx) <= 0.001f) return;
    paperDragger->SetAngle(dx > 0 ? -35 : 35);
    paperDragger->SetScale(Facing(kPaperScale, dx > 0));
    // The paper leans as it goes, but its smoke rises straight up.
    smokeTrigger->SetAngle(0);
  }

  void PushBeeAway(BeeData& bee) {
    // Normalized so that only the heading changes and beeSpeed still sets the pace: an offset of
    // (3, 4) becomes (0.6, 0.8).
    bee.direction = (windowBeeTrigger->Position() - bee.object->Position()).XY().Normalized();
  }

  void SetBeeMaskInteraction(BeeData& bee) {
    // A bee that strays to the window before the paper burns is not marked, and BeeEscaped then
    // ignores it.
    if (!_isPaperOnFire) return;
    bee.object->Get<SortingGroup>()->order = 10;
    bee.isOnWindow = true;
  }

  void BeeEscaped(BeeData& bee) {
    // A hidden bee has been counted already; a second exit must not add to _escapedBees.
    if (!bee.isOnWindow || !bee.object->IsActiveSelf()) return;
    bee.object->Hide();
    if (++_escapedBees < bees.Count()) return;
    burningAreaTrigger->Deactivate();
    Play(maleWohooCheerSFX);
    man->PlayAnimation("Man4Happy");
    Complete(1);
    // The bees fly off outside, and the burning paper goes where it belongs, into the fire,
    // where it burns away with its smoke.
    beesOutside->Show();
    paperDragger->CancelDrag();
    paperDragger->Deactivate();
    Sequence()
        .Append(Move(paperDragger, fireTrigger, 0.5f))
        .Join(Rotate(paperDragger, 0, 0.5f))
        .Append(ScaleTo(paperDragger, 0, 0.4f))
        .Call([this] { paperDragger->Hide(); });
  }

  void BurnBee(BeeData& bee) {
    if (std::exchange(bee.isBurning, true)) return;
    paperDragger->CancelDrag();
    Mistake(1, 1.5f);
    Play(laserEvaporateSFX);
    ashEffect->SetPosition(bee.object->Position());
    ashEffect->SetAlpha(0);
    ReplaceWith(bee.object, ashEffect);
    Fade(ashEffect, 1, 0.3f).OnComplete([this] {
      MoveY(ashEffect, ashEffect->Position().y - 5, 2).SetEase(Ease::Linear);
    });
  }

  void BeeHumanAttack(BeeData& bee) {
    if (std::exchange(bee.isBurning, true)) return;
    // Read from the scale the last Update left, so that growing to 0.4 keeps its sign and the bee
    // does not flip over in flight.
    const bool asDrawn = bee.object->Scale().x > 0;
    const Tween sting =
        Sequence()
            .Append(
                Move(bee.object, man->Position() + Vec3(0, 0.4f, 0), 0.5f).SetEase(Ease::InQuad))
            .Append(ScaleTo(bee.object, Facing(0.4f, asDrawn), 0.4f))
            .Call([this] {
              Play(maleWorriedScaredSFX);
              WaitAndDo(man->PlayAnimationAndGetLength("Man4Fall2"),
                        [this] { Play(fallCrashCartoonSFX); });
            })
            .Append(ScaleTo(bee.object, Facing(kBeeScale, asDrawn), 0.3f));
    Mistake(0, sting.Duration() + 1);
  }
};

REGISTER_COMPONENT(Level20Stage5);

}  // namespace pondero
