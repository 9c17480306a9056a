/*
 * Runs a pose that succeeds only if two steps came before it. A vine snapped to the left foot sets
 * _isVineAttached, which lets the bucket start Water, and Water sets _isVineWatered near its end.
 * Pose reads that last flag: set, the stage completes; unset, he falls and it counts as a mistake.
 * The dumbbell can be put in his hand before the watering but does not change the outcome.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The tree pose on one leg: wrap the vine round his foot, water it so that it grows and holds him,
// then lift his other leg. Without the grown vine he topples, dumbbell or not.
class Level58Stage3 : public Stage {
  static constexpr auto BROCK_IDLE_ANIM_STATE = "BrockIdle";
  static constexpr auto BROCK_VINE_WRAPPED_ANIM_STATE = "BrockVineWrapped";
  static constexpr auto BROCK_TREE_POSE_ANIM_STATE = "BrockTree";
  static constexpr auto BROCK_FALLS_ANIM_STATE = "BrockFalls";

  Ref<Character> brockAnimatorController;
  Ref<Object> brock, wobble, vine, vineNormal, vineWatered, bucket, bucketWaterSpill, bucketInWater,
      dumbbell;
  Ref<Dragger> brockRightLegDragger, vineDragger, bucketDragger, dumbbellDragger;
  Ref<Snapper> vineSnapper, dumbbellSnapper;
  Ref<TriggerEmitter> brockLeftFootTriggerEmitter, vineBodyTriggerEmitter, brockHandTriggerEmitter,
      rightLegTriggerEmitter;
  Ref<Toucher> brockRightLegToucher;
  // His dream of a tree standing steady on its roots, gone once he stands as one.
  OptionalRef<Object> treeWish;
  Sound fallShortSFX, swishSFX, leavesRustleSFX, waterSpillSFX;
  FIELDS(Stage, brockAnimatorController, brock, wobble, vine, vineNormal, vineWatered, bucket,
         bucketWaterSpill, bucketInWater, dumbbell, brockRightLegDragger, vineDragger,
         bucketDragger, dumbbellDragger, vineSnapper, dumbbellSnapper, brockLeftFootTriggerEmitter,
         vineBodyTriggerEmitter, brockHandTriggerEmitter, rightLegTriggerEmitter,
         brockRightLegToucher, treeWish, fallShortSFX, swishSFX, leavesRustleSFX, waterSpillSFX)

  bool _isVineAttached = false, _isVineWatered = false, _hasDumbbell = false,
       _isTreePoseTriggered = false;

  void Prepare() override { brockAnimatorController->PlayAnimation(BROCK_IDLE_ANIM_STATE); }

  void Setup() override {
    _isVineAttached = _isVineWatered = _hasDumbbell = _isTreePoseTriggered = false;
    // The target for the leg shows only while the leg is dragged, so the leg at rest does not set
    // off the pose.
    rightLegTriggerEmitter->Hide();
    On(vineSnapper->onSnapped, [this](Ref<TriggerEmitter> to) {
      // Only the first snap to the foot counts. The loose vine then gives way to the wrapped one,
      // and its dragger goes off so that it cannot be pulled away again.
      if (to != brockLeftFootTriggerEmitter || _isVineAttached) return;
      _isVineAttached = true;
      vineDragger->Deactivate();
      ReplaceWith(vine, vineNormal);
      Play(leavesRustleSFX);
      brockAnimatorController->PlayAnimation(BROCK_VINE_WRAPPED_ANIM_STATE);
    });
    On(vineBodyTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      // A bucket brought before the vine is wrapped does nothing here, and can be brought again
      // later.
      if (other->GetObject() == bucketDragger->GetObject() && _isVineAttached && !_isVineWatered)
        StartRoutine(Water());
    });
    On(dumbbellSnapper->onSnapped, [this](Ref<TriggerEmitter> to) {
      if (to != brockHandTriggerEmitter || _isVineWatered) return;
      _hasDumbbell = true;
      dumbbell->SetParent(brockHandTriggerEmitter);
      dumbbellDragger->Deactivate();
    });
    On(brockRightLegDragger->onDragStarted, [this] {
      rightLegTriggerEmitter->Show();
      Play(swishSFX);
    });
    On(brockRightLegDragger->onDragEnded, [this] { rightLegTriggerEmitter->Hide(); });
    On(rightLegTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == brockRightLegDragger->GetObject() && !_isTreePoseTriggered) Pose();
    });
    // Letting go of the leg lifts it too, even if it never reached the target.
    On(brockRightLegToucher->onRelease, [this] { Pose(); });
  }

  Routine Water() {
    // The hold covers the whole pour, whose moves and delays add up to about 3.9 s, so that he
    // cannot be posed while _isVineWatered is still false. The same Guid releases it at the end.
    const Guid hold = DisableInputs();
    bucketDragger->Deactivate();
    co_await Move(bucket, Vec3{0.55f, -1, 0}, 0.2f);
    co_await Delay(1);
    co_await Rotate(bucket, Vec3{0, 0, 65}, 1);
    co_await Delay(0.2f);
    bucketWaterSpill->Show();
    Play(waterSpillSFX);
    co_await Delay(0.5f);
    co_await ScaleTo(vineNormal, 1.2f, 0.5f);
    co_await Rotate(bucket, Vec3{}, 0.5f);
    bucketWaterSpill->Hide();
    bucketInWater->Show();
    bucketDragger->ResetPosition(true, true);
    ReplaceWith(vineNormal, vineWatered);
    // Held by the grown vine, he stands steady at last.
    wobble->Hide();
    Rotate(brock, Vec3{}, 0.3f);
    // Set before the inputs come back, so that a lift straight after the pour finds him held.
    _isVineWatered = true;
    EnableInputs(hold);
  }

  void Pose() {
    _isTreePoseTriggered = true;
    brockAnimatorController->PlayAnimation(BROCK_TREE_POSE_ANIM_STATE);
    if (_isVineWatered) {
      brockRightLegDragger->Deactivate();
      if (treeWish) treeWish->Hide();
      return Complete(2);
    }
    DisableInputs();
    // He keeps the pose for a second before he topples, and the inputs stay off so that nothing
    // can be changed in between.
    WaitAndDo(1, [this] {
      brockRightLegDragger->Deactivate();
      Play(fallShortSFX);
      brockAnimatorController->PlayAnimation(BROCK_FALLS_ANIM_STATE);
      Mistake(0, 1);
    });
  }
};

REGISTER_COMPONENT(Level58Stage3);

}  // namespace pondero
