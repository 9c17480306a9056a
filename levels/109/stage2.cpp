/*
 * Takes three props to a bucket in a fixed order, then the bucket to Granny's feet. OnPour checks
 * the flags of the earlier steps, and each pour holds inputs off while its sequence plays. Until
 * UseSun finishes, the feet trigger answers a dragged bucket with KickBucket; after that the
 * snapper takes it, and OnBucketPlaced completes the stage or kicks, depending on isSlipperOff.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Granny wants a foot bath: water in the bucket, then salt, then the sun to warm it, and her
// slippers off before the bucket reaches her feet. A bucket that comes too soon, or to feet still
// in their slippers, she kicks away.
class Level109Stage2 : public Stage {
  static constexpr auto GRANNY_IDLE2_ANIM_STATE = "GrannyIdle2";
  static constexpr auto GRANNY_HAPPY2_ANIM_STATE = "GrannyHappy2";
  static constexpr auto GRANNY_HITS_ANIM_STATE = "GrannyHits";
  // Where the grass meets the fence: the highest that a thing can lie.
  static constexpr float kGroundBack = -1.8f;

  Sound waterSpillSFX, cartoonPunchSFX, popSFX, saltShakeSFX, meatSizzleSFX, splashSFX,
      oldWomanLaughSFX;
  Ref<Character> granny;
  Ref<Dragger> waterDragger, saltDragger, sunDragger, slipperDragger;
  Ref<TriggerEmitter> bucketTrigger, grannyFeetTrigger;
  Ref<Snapper> bucketSnapper;
  Picture grannyLegNaked, grannyLegSlipper;
  List<Ref<Sprite>> grannyLegs;
  Ref<Object> slipper;
  Ref<Sprite> waterSpillEffect;
  Ref<Object> saltSpillEffect;
  Ref<Sprite> heatEffect;
  Ref<Object> waterInBucket, spilledWaterInBucket;
  Ref<Object> waterSpillTarget, saltSpillTarget, sunTarget, bucketKickPoint;
  FIELDS(Stage, waterSpillSFX, cartoonPunchSFX, popSFX, saltShakeSFX, meatSizzleSFX, splashSFX,
         oldWomanLaughSFX, granny, waterDragger, saltDragger, sunDragger, slipperDragger,
         bucketTrigger, grannyFeetTrigger, bucketSnapper, grannyLegNaked, grannyLegSlipper,
         grannyLegs, slipper, waterSpillEffect, saltSpillEffect, heatEffect, waterInBucket,
         spilledWaterInBucket, waterSpillTarget, saltSpillTarget, sunTarget, bucketKickPoint)

  Guid inputDisableCallerId;
  // The first three are set as a pour starts and stay set, so each pour happens once. isSlipperOff
  // follows the slippers both ways.
  bool isWaterSpilled = false, isSaltSpilled = false, isSunUsed = false, isSlipperOff = false;

  Ref<Dragger> Bucket() const { return bucketSnapper->GetDragger(); }

  void Prepare() override {
    granny->PlayAnimation(GRANNY_IDLE2_ANIM_STATE);
    slipper->Hide();
  }

  void Setup() override {
    bucketSnapper->Deactivate();
    On(slipperDragger->onDragStarted, [this] { OnSlipperOff(); });
    On(slipperDragger->onPositionReset, [this] { OnSlipperBackOn(); });
    // Let go on her feet again, the slippers go back on them rather than lie there as if worn.
    On(slipperDragger->onDragEnded, [this, feet = grannyFeetTrigger->Get<Collider>()->Bounds()] {
      // The bounds were copied in Setup, so this test does not depend on the feet trigger, which
      // UseSun and KickBucket switch off.
      if (feet.Contains(slipperDragger->Position())) slipperDragger->ResetPosition(true, true);
    });
    On(bucketTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnPour(other); });
    On(bucketSnapper->onSnapped, [this] { OnBucketPlaced(); });
    On(grannyFeetTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsDraggedThing(other, Bucket())) KickBucket();
    });
    // What goes in too soon, or lands anywhere else, wags on its way home.
    for (const auto& dragger : {waterDragger, saltDragger, sunDragger})
      RefuseWhenDroppedInVain(*this, dragger);
    RefuseWhenDroppedInVain(*this, Bucket());
    // Pulled off, the slippers stay where they are put down, on the grass.
    DropToGroundWhenLetGo(*this, slipperDragger, kGroundBack);
  }

  // Compares the object itself, not a tag, and needs a live drag, so a prop moved by its own pour
  // sequence is ignored.
  static bool IsDraggedThing(const Ref<Collider>& other, const Ref<Dragger>& dragger) {
    return other->GetObject() == dragger->GetObject() && dragger->IsDragging();
  }

  void SetLegs(const Picture& look) {
    for (const auto& leg : grannyLegs) leg->image = look;
  }

  // Runs at every pick-up, also from the grass: the pop plays again, but the state it sets is the
  // same.
  void OnSlipperOff() {
    SetLegs(grannyLegNaked);
    Play(popSFX);
    slipper->Show();
    isSlipperOff = true;
  }

  void OnSlipperBackOn() {
    SetLegs(grannyLegSlipper);
    slipper->Hide();
    isSlipperOff = false;
  }

  // The water first; the salt only into water, and the sun only once both are in.
  void OnPour(const Ref<Collider>& other) {
    // A prop out of turn falls through with its drag untouched. With water in but no salt, for
    // example, the sun matches the last branch's object but fails on isSaltSpilled.
    if (IsDraggedThing(other, waterDragger)) {
      SpillWater();
    } else if (IsDraggedThing(other, saltDragger) && isWaterSpilled) {
      SpillSalt();
    } else if (IsDraggedThing(other, sunDragger) && isSaltSpilled && isWaterSpilled) {
      UseSun();
    }
  }

  void SpillWater() {
    if (isWaterSpilled) return;
    // EnableInputs needs this id to lift the hold. The three pours share the one field, so a pour
    // must give its id back before another overwrites it.
    inputDisableCallerId = DisableInputs();
    isWaterSpilled = true;
    waterDragger->CancelDrag(false);
    // Read before the tilt, because the last step turns the prop back to it. That step follows
    // EnableInputs, so inputs return at 2.0 s while the prop is still turning until 2.5 s.
    const Vec3 rotation = waterDragger->Angles();
    waterSpillEffect->color.a = 0;
    Sequence()
        .Append(Move(waterDragger, waterSpillTarget->Position(), 0.5f))
        .Join(Rotate(waterDragger, waterSpillTarget->Angles(), 0.5f))
        .Call([this] {
          Play(waterSpillSFX);
          waterInBucket->Show();
        })
        .Append(Fade(waterSpillEffect, 1, 0.5f))
        .Wait(0.25f)
        .Append(Fade(waterSpillEffect, 0, 0.5f))
        .Wait(0.25f)
        .Call([this] {
          waterDragger->ResetPosition(true, true);
          EnableInputs(inputDisableCallerId);
        })
        .Append(Rotate(waterDragger, rotation, 0.5f));
  }

  void SpillSalt() {
    if (isSaltSpilled) return;
    inputDisableCallerId = DisableInputs();
    isSaltSpilled = true;
    saltDragger->CancelDrag(false);
    const Vec3 rotation = saltDragger->Angles();
    auto pour = Sequence()
                    .Append(Move(saltDragger, saltSpillTarget->Position(), 0.5f))
                    .Join(Rotate(saltDragger, saltSpillTarget->Angles(), 0.5f))
                    .Call([this] { Play(saltShakeSFX); });
    // Grains appear one by one: 12 children, for example, take 12 × 0.05 = 0.6 s. With no children
    // the sequence goes straight on to the 0.5 s wait.
    for (const auto& grain : saltSpillEffect->Children())
      pour = pour.Wait(0.05f).Call([grain] { grain->Show(); });
    pour.Wait(0.5f)
        .Call([this] {
          saltSpillEffect->Hide();
          saltDragger->ResetPosition(true, true);
          EnableInputs(inputDisableCallerId);
        })
        .Append(Rotate(saltDragger, rotation, 0.5f));
  }

  void UseSun() {
    if (isSunUsed) return;
    inputDisableCallerId = DisableInputs();
    isSunUsed = true;
    sunDragger->CancelDrag(false);
    // The haze is a sprite of its own under the heat effect, so its alpha is cleared and faded
    // separately, alongside the parent's.
    const auto haze = heatEffect->GetObject()->Child(0)->Get<Sprite>();
    heatEffect->color.a = 0;
    haze->color.a = 0;
    Sequence()
        .Append(Move(sunDragger, sunTarget->Position(), 0.5f))
        .Wait(0.25f)
        .Call([this] { Play(meatSizzleSFX); })
        .Append(Fade(heatEffect, 1, 1))
        .Join(Fade(haze, 1, 1))
        .Call([this] {
          sunDragger->ResetPosition(true, true);
          // The two swap in one step, before inputs return. With the feet trigger left on, a
          // dragged bucket would be kicked as it touched the feet, even with everything ready.
          bucketSnapper->Activate();
          grannyFeetTrigger->Deactivate();
          EnableInputs(inputDisableCallerId);
        });
  }

  // The snapper is off until UseSun ends, so water, salt and sun are already done here and only
  // the slippers are left to check.
  void OnBucketPlaced() {
    if (!isSlipperOff) {
      KickBucket();
      return;
    }
    Play(splashSFX);
    Play(oldWomanLaughSFX);
    granny->PlayAnimation(GRANNY_HAPPY2_ANIM_STATE);
    Complete(0);
  }

  void KickBucket() {
    grannyFeetTrigger->Deactivate();
    const auto bucket = Bucket();
    bucket->CancelDrag(false);
    bucket->SetPosition(bucketKickPoint->Position());
    // The value 2 comes only from a bucket brought too soon to bare feet. With the slippers on it
    // is 1, whether the bucket came too soon or was snapped in place.
    Mistake(isSlipperOff ? 2 : 1, 0);
    DelayedCall(0.5f, [this] {
      Play(cartoonPunchSFX);
      granny->PlayAnimation(GRANNY_HITS_ANIM_STATE);
    });
    // The bucket flies 0.45 s after the kick animation starts. Its local position is read only
    // now, so the hop is measured from the kick point set above, and the spilled water shows at
    // 1.05 s if any was poured.
    DelayedCall(0.95f, [this, bucket] {
      LocalJump(bucket, bucket->LocalPosition() + Vec3{1.5f, 0.5f, 0}, 0.5f, 1, 0.5f);
      Rotate(bucket, Vec3{0, 0, -180}, 0.5f);
      if (isWaterSpilled) DelayedCall(0.1f, [this] { spilledWaterInBucket->Show(); });
    });
  }
};

REGISTER_COMPONENT(Level109Stage2);

}  // namespace pondero
