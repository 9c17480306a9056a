/*
 * Each prop that is dragged into a trigger area starts a short tween sequence, and most of these
 * decide the stage. Setup ties the trigger emitters to OnHedgehogPlace, OnBalloon and OnRolf,
 * which act only during a drag and switch the dragger off as they accept a prop. Hammer and bucket
 * end in Mistake; the balloon ends in Mistake or Complete by hedgeHogAndBalloonInteraction, so the
 * hedgehog has to be placed first.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Rolf sleeps through anything gentle. The hammer and the water are no way to wake a man; a balloon
// popped on the hedgehog's spines, with the hedgehog at his ear, is.
class Level108Stage1 : public Stage {
  static constexpr auto kHammer = "CustomTag1", kHedgehog = "CustomTag2", kSpiky = "CustomTag3",
                        kBucket = "CustomTag4";

  Sound snoringSFX, bonkSFX, waterSplashSFX, maleHeySFX, mouseSqueakSFX, balloonPopSFX;
  Ref<Character> rolfAnimator;
  Ref<TriggerEmitter> hedgeHogTargetTE, rolfTE, balloonTE;
  Ref<Dragger> hedgeHogDragger, balloonDragger, bucketDragger, hammerDragger;
  Ref<Object> hedgeHogTargetRef, spillWaterRef, waterStartRef, hammerStartRef, hammerHitRef1,
      hammerHitRef2;
  // A tap does not wake him: he only snores on.
  Ref<Toucher> _rolfToucher;
  FIELDS(Stage, snoringSFX, bonkSFX, waterSplashSFX, maleHeySFX, mouseSqueakSFX, balloonPopSFX,
         rolfAnimator, hedgeHogTargetTE, rolfTE, balloonTE, hedgeHogDragger, balloonDragger,
         bucketDragger, hammerDragger, hedgeHogTargetRef, spillWaterRef, waterStartRef,
         hammerStartRef, hammerHitRef1, hammerHitRef2, _rolfToucher)

  bool hedgeHogAndBalloonInteraction = false;

  void Prepare() override { rolfAnimator->PlayAnimation("RolfSleep"); }

  void Setup() override {
    Play(snoringSFX);
    On(hedgeHogTargetTE->onTriggerEnter2D, [this](Ref<Collider> other) { OnHedgehogPlace(other); });
    On(balloonTE->onTriggerEnter2D, [this](Ref<Collider> other) { OnBalloon(other); });
    On(rolfTE->onTriggerEnter2D, [this](Ref<Collider> other) { OnRolf(other); });
    for (const auto& dragger : {hedgeHogDragger, balloonDragger, bucketDragger, hammerDragger})
      RefuseWhenDroppedInVain(*this, dragger);
    StirWhenPressed(*this, _rolfToucher, snoringSFX,
                    [this] { return PunchScale(_rolfToucher, 0.04f, 0.4f); });
  }

  // An object without a Dragger gives false, since the null test comes first. A prop that a tween
  // carries into a trigger does not count.
  static bool IsOwnDragging(const Ref<Collider>& other) {
    const auto dragger = other->GetObject()->Get<Dragger>();
    return dragger && dragger->IsDragging();
  }

  // The flag waits for the 0.2 s slide to end, so a balloon that touches the hedgehog during the
  // slide does not yet pass the test in OnBalloon.
  void OnHedgehogPlace(const Ref<Collider>& other) {
    if (!other->HasTag(kHedgehog) || !IsOwnDragging(other)) return;
    hedgeHogDragger->Deactivate();
    hedgeHogTargetTE->Deactivate();
    Play(mouseSqueakSFX);
    Move(hedgeHogDragger, hedgeHogTargetRef->Position(), 0.2f).OnComplete([this] {
      hedgeHogAndBalloonInteraction = true;
    });
  }

  // Here `other` is what the balloon touched, so the drag is checked on balloonDragger itself.
  // Until the hedgehog is in place, its branch does nothing and the drag goes on.
  void OnBalloon(const Ref<Collider>& other) {
    if (!balloonDragger->IsDragging()) return;
    if (other->HasTag(kHedgehog) && hedgeHogAndBalloonInteraction) {
      balloonDragger->Deactivate();
      Move(balloonDragger, hedgeHogDragger->Position(), 0.2f).OnComplete([this] {
        ExplodeBalloon();
      });
    }
    if (other->HasTag(kSpiky)) {
      balloonDragger->Deactivate();
      Move(balloonDragger, other->GetObject()->Position(), 0.2f).OnComplete([this] {
        ExplodeBalloon();
      });
    }
  }

  // Switching the dragger off ends the drag, so when HammerHit or SpillWater moves the prop across
  // this trigger again, IsOwnDragging fails and the sequence does not start twice.
  void OnRolf(const Ref<Collider>& other) {
    if (other->HasTag(kHammer) && IsOwnDragging(other)) {
      hammerDragger->Deactivate();
      HammerHit();
    }
    if (other->HasTag(kBucket) && IsOwnDragging(other)) {
      bucketDragger->Deactivate();
      SpillWater();
    }
  }

  // Popped anywhere before the hedgehog sits at Rolf's ear, it only scares nobody: a mistake as it
  // bursts.
  void ExplodeBalloon() {
    DisableInputs();
    const auto balloon = balloonDragger->GetObject();
    const auto burst = balloon->Child(1);
    // The shrink starts from a callback and is not appended, so the sequence does not wait for it:
    // the burst is full size at 0.2 s, and the last step runs while it shrinks.
    Sequence()
        .Call([this, balloon, burst] {
          Play(balloonPopSFX);
          ReplaceWith(balloon->Child(0), burst);
          if (!hedgeHogAndBalloonInteraction) Mistake(0, 0.5f);
        })
        .Append(ScaleTo(burst, 1, 0.2f).OnComplete([this, burst] { ScaleTo(burst, 0, 0.2f); }))
        .Call([this] {
          if (!hedgeHogAndBalloonInteraction) return;
          if (const auto scrap = balloonDragger->GetObject()->Find("scrap")) scrap->Show();
          Play(maleHeySFX);
          Complete(0.5f);
          rolfAnimator->PlayAnimation("RolfWakeUp");
        });
  }

  void HammerHit() {
    DisableInputs();
    const auto hammer = hammerDragger->GetObject();
    // The bonk comes at 0.2 + 0.25 = 0.45 s, as the 0.1 s swing begins, the mistake at 0.8 s, and
    // the hammer is back by 1.0 s.
    Sequence()
        .Append(MoveAndRotate(hammer, hammerHitRef1, 0.2f))
        .Wait(0.25f)
        .Call([this] { Play(bonkSFX); })
        .Append(Rotate(hammer, hammerHitRef2->Angles(), 0.1f))
        .Wait(0.25f)
        .Call([this] {
          rolfAnimator->PlayAnimation("RolfSleepHit");
          Mistake(0, 1.0f);
        })
        .Append(MoveAndRotate(hammer, hammerStartRef, 0.2f));
  }

  void SpillWater() {
    DisableInputs();
    const auto bucket = bucketDragger->GetObject();
    const auto water = bucket->Child(2), pouring = bucket->Child(3);
    auto pour = Sequence().Append(MoveAndRotate(bucket, spillWaterRef, 0.2f));
    // These steps play after the loop has ended, so the lambdas hold i and the objects by value.
    // The pouring shows at 0.2, 0.6 and 1.0 s for 0.3 s each; the last pass adds no gap, so Rolf
    // wakes at 1.3 s.
    for (int i = 0; i < 3; ++i) {
      pour.Call([this, i, water, pouring] {
        pouring->Show();
        if (i == 0) {
          Play(waterSplashSFX);
          water->Hide();
        }
      });
      pour.Wait(0.3f).Call([pouring] { pouring->Hide(); });
      if (i < 2) pour.Wait(0.1f);
    }
    pour.Call([this] {
          rolfAnimator->PlayAnimation("RolfWakeUpCry");
          Mistake(0, 1.0f);
        })
        .Append(MoveAndRotate(bucket, waterStartRef, 0.2f));
  }
};

REGISTER_COMPONENT(Level108Stage1);

}  // namespace pondero
