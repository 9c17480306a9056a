/*
 * Runs the washing of the dog as a chain of unlocked steps. Snapping the bucket at the faucet
 * fills it and wakes the dog's trigger, and opening the window lets the man be dragged into the
 * house. When the full bucket reaches the dog, Splash plays out and _isManPutInsideTheHouse
 * decides between a win and a mistake.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The dog is muddy. A bucket from the tap washes it, and splashes whoever stands by: the man in his
// Sunday suit goes indoors first, through the window.
class Level68Stage1 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_HAPPY_ANIM_STATE = "ManHappy",
                        MAN_ANGRY_ANIM_STATE = "ManAngry", DOG_IDLE_ANIM_STATE = "DogIdle",
                        DOG_WATER_SPLASH_ANIM_STATE = "DogWaterSplash",
                        DOG_CLEAN_ANIM_STATE = "DogClean";

  Ref<Character> _manAnimatorController, _dogAnimatorController;
  Ref<Object> _bucketWater, _bucketWaterLevelEmptyPoint, _faucetWater, _waterSpill;
  Ref<Snapper> _bucketSnapper, _manSnapper;
  Ref<TriggerEmitter> _dogTriggerEmitter;
  Ref<Object> _bucketDropPoint2, _houseWindowOpen, _houseWindowClosed;
  Ref<Toucher> _windowToucher, _manToucher;
  Sound stageStartSFX, bucketFillSFX, waterSpillSFX, manAngrySFX, windowOpenSFX, manInsideSFX,
      manHappySFX, manRefusesSFX;
  FIELDS(Stage, _manAnimatorController, _dogAnimatorController, _bucketWater,
         _bucketWaterLevelEmptyPoint, _faucetWater, _waterSpill, _bucketSnapper, _manSnapper,
         _dogTriggerEmitter, _bucketDropPoint2, _houseWindowOpen, _houseWindowClosed,
         _windowToucher, _manToucher, stageStartSFX, bucketFillSFX, waterSpillSFX, manAngrySFX,
         windowOpenSFX, manInsideSFX, manHappySFX, manRefusesSFX)

  Vec3 _bucketInitialLocalPosition, _bucketWaterInitialLocalPosition;
  // The first flag lets the bucket splash, and the second settles how the splash ends.
  bool _isBucketFilled = false, _isManPutInsideTheHouse = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _dogAnimatorController->PlayAnimation(DOG_IDLE_ANIM_STATE);
    _faucetWater->Hide();
    _waterSpill->Hide();
    _houseWindowOpen->Hide();
    _houseWindowClosed->Show();
    _bucketInitialLocalPosition = _bucketSnapper->LocalPosition();
    // The scene holds the water at its full height, so that is noted before the next line lowers
    // it to the empty point.
    _bucketWaterInitialLocalPosition = _bucketWater->LocalPosition();
    _bucketWater->SetLocalPosition(_bucketWaterLevelEmptyPoint->LocalPosition());
  }

  void Setup() override {
    Play(stageStartSFX);
    // Asleep until the bucket is full; OnBucketSnapped wakes it.
    _dogTriggerEmitter->Deactivate();
    _manSnapper->GetDragger()->Deactivate();
    On(_bucketSnapper->onSnapped,
       [this](Ref<TriggerEmitter> faucet) { StartRoutine(OnBucketSnapped(faucet)); });
    On(_dogTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnAnythingDraggedToDog(other); });
    On(_windowToucher->onPress, [this] { OnWindowToucherTapped(); });
    On(_manSnapper->onSnapped,
       [this](Ref<TriggerEmitter> house) { OnManPutInsideTheHouse(house); });
    // With the window shut he will not be moved: he shakes his head.
    StirWhenPressed(
        *this, _manToucher, manRefusesSFX,
        [this] { return ShakeRotation(_manAnimatorController, 0.4f, 8, {.randomness = 0}); },
        [this] { return !_manSnapper->GetDragger()->IsActive() && !_isManPutInsideTheHouse; });
    // The empty bucket at the dog: nothing to throw yet.
    On(_bucketSnapper->GetDragger()->onDragEnded, [this] {
      // The dog's trigger is still inactive at this point, so the drop is tested directly: does
      // the bucket's position lie within the dog's collider?
      if (!_isBucketFilled && _dogTriggerEmitter->GetObject()->Get<Collider>()->OverlapPoint(
                                  _bucketSnapper->Position()))
        Refuse(_bucketSnapper->GetObject());
    });
  }

  void OnWindowToucherTapped() {
    Play(windowOpenSFX);
    _houseWindowOpen->Show();
    _houseWindowClosed->Hide();
    _windowToucher->Hide();
    // Only an open window makes the man draggable, which also ends his head-shaking.
    _manSnapper->GetDragger()->Activate();
  }

  void OnManPutInsideTheHouse(const Ref<TriggerEmitter>& house) {
    Play(manInsideSFX);
    // From here on he moves with the house object.
    _manSnapper->SetParent(house->GetObject());
    _isManPutInsideTheHouse = true;
  }

  // The bucket becomes usable only after the water has risen for a second, so it can't be thrown
  // half full.
  Routine OnBucketSnapped(Ref<TriggerEmitter> faucet) {
    _faucetWater->Show();
    co_await LocalMoveY(_bucketWater, _bucketWaterInitialLocalPosition.y, 1.0f);
    Play(bucketFillSFX);
    _faucetWater->Hide();
    const auto bucket = _bucketSnapper->GetDragger();
    // Called while the bucket stands at the faucet, before dragging is allowed again.
    bucket->UpdateAutoResetPosition();
    bucket->Activate();
    _dogTriggerEmitter->Activate();
    faucet->Hide();
    // Set last, and OnAnythingDraggedToDog ignores the bucket until it is.
    _isBucketFilled = true;
  }

  void OnAnythingDraggedToDog(const Ref<Collider>& other) {
    // The man may be dragged across the dog too, so the tag has to match before anything is
    // thrown.
    if (!other->HasTag("CustomTag1") || !_isBucketFilled) return;
    StartRoutine(Splash());
  }

  Routine Splash() {
    // The throw decides: whoever is outside now gets wet.
    DisableInputs();
    // With the trigger off, the bucket can't set off a second splash while this one plays.
    _dogTriggerEmitter->Deactivate();
    _bucketSnapper->GetDragger()->Deactivate();
    _bucketSnapper->SetPosition(_bucketDropPoint2->Position());
    _bucketSnapper->SetAngles(_bucketDropPoint2->Angles());
    _waterSpill->Show();
    Play(waterSpillSFX);
    // A man left outside reacts as the water flies, while the mistake itself waits until the dog's
    // animation is over.
    if (!_isManPutInsideTheHouse) _manAnimatorController->PlayAnimation(MAN_ANGRY_ANIM_STATE);
    co_await Delay(_dogAnimatorController->PlayAnimationAndGetLength(DOG_WATER_SPLASH_ANIM_STATE));
    _dogAnimatorController->PlayAnimation(DOG_CLEAN_ANIM_STATE);
    _waterSpill->Hide();
    // Back to the level from Prepare, so the bucket returns empty.
    _bucketWater->SetLocalPosition(_bucketWaterLevelEmptyPoint->LocalPosition());
    // Not awaited: the bucket travels back while the outcome below is already playing.
    Sequence()
        .Append(LocalMove(_bucketSnapper, _bucketInitialLocalPosition, 0.5f))
        .Join(LocalRotate(_bucketSnapper, Vec3{}, 0.5f));
    if (_isManPutInsideTheHouse) {
      Play(manHappySFX);
      _manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
      Complete(1.0f);
    } else {
      Play(manAngrySFX);
      _manAnimatorController->PlayAnimation(MAN_ANGRY_ANIM_STATE);
      Mistake(1, 1.0f);
    }
  }
};

REGISTER_COMPONENT(Level68Stage1);

}  // namespace pondero
