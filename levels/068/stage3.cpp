/*
 * Settles the stage at the moment the sun snaps. The bucket and the cloud each raise a flag, in
 * either order, and OnSunSnapped reads both. The ice melts and the puddle spreads in any case, but
 * the stage completes only with both flags up; otherwise the man burns and it counts as a mistake.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The dog froze in a block of ice. The sun thaws it, but brought so close it sets the man alight
// unless he wears the bucket and stands in the cloud's shade.
class Level68Stage3 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_ON_FIRE_ANIM_STATE = "ManOnFire",
                        DOG_IDLE_ANIM_STATE = "DogIdle", DOG_CLEAN_ANIM_STATE = "DogClean",
                        DOG_SAD_ANIM_STATE = "DogSad";

  Ref<Character> _manAnimatorController, _dogAnimatorController;
  Ref<Snapper> _bucketSnapper, _cloudSnapper, _sunSnapper;
  Ref<Object> _bucketDropPoint;
  Ref<Sprite> _dogFrozenVisual, _spilledWaterVisual;
  Sound manBurnSFX, bucketOnHeadSFX, cloudDragSFX, waterSpillSFX, dogHappySFX;
  FIELDS(Stage, _manAnimatorController, _dogAnimatorController, _bucketSnapper, _cloudSnapper,
         _sunSnapper, _bucketDropPoint, _dogFrozenVisual, _spilledWaterVisual, manBurnSFX,
         bucketOnHeadSFX, cloudDragSFX, waterSpillSFX, dogHappySFX)

  bool _isBucketSnapped = false, _isCloudSnapped = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _dogAnimatorController->PlayAnimation(DOG_IDLE_ANIM_STATE);
    // Stopped after the idle pose is chosen, so that the dog keeps still in the ice until the end
    // of the thaw enables the animator again.
    _dogAnimatorController->DisableAnimator();
    _dogFrozenVisual->Show();
    _spilledWaterVisual->Hide();
  }

  void Setup() override {
    On(_bucketSnapper->onSnapped, [this] { OnBucketSnapped(); });
    On(_cloudSnapper->onSnapped, [this] { OnCloudSnapped(); });
    On(_sunSnapper->onSnapped, [this] { OnSunSnapped(); });
  }

  void OnBucketSnapped() {
    Play(bucketOnHeadSFX);
    // The parent comes first: zero local angles line the bucket up with the drop point only once
    // it is its child.
    _bucketSnapper->SetParent(_bucketDropPoint);
    _bucketSnapper->SetLocalAngles({});
    _isBucketSnapped = true;
  }

  void OnCloudSnapped() {
    Play(cloudDragSFX);
    _cloudSnapper->GetInChildren<Sprite>()->order = 50;
    _isCloudSnapped = true;
  }

  void OnSunSnapped() {
    // Read once and captured by value, so the dog's reaction at the end of the thaw agrees with
    // the result chosen below. A bucket without the cloud gives false.
    const bool safe = _isBucketSnapped && _isCloudSnapped;
    const auto puddle = _spilledWaterVisual->GetObject()->Parent();
    _spilledWaterVisual->Show();
    puddle->SetScale(Vec3{0, 0, 0});
    // The joined tweens run side by side, so the whole lasts as long as the longest of 1.0, 1.0
    // and 0.8, and the dog reacts at 1.0.
    Sequence()
        .Append(Fade(_dogFrozenVisual, 0, 1.0f))
        .Join(Fade(_spilledWaterVisual, 1, 1.0f))
        .Join(ScaleTo(puddle, 1, 0.8f))
        .OnComplete([this, safe] {
          Play(waterSpillSFX);
          Play(dogHappySFX);
          _dogAnimatorController->EnableAnimator();
          _dogAnimatorController->PlayAnimation(safe ? DOG_CLEAN_ANIM_STATE : DOG_SAD_ANIM_STATE);
        });
    if (safe) {
      Complete(2.0f);
    } else {
      Play(manBurnSFX);
      _manAnimatorController->PlayAnimation(MAN_ON_FIRE_ANIM_STATE);
      _dogAnimatorController->PlayAnimation(DOG_SAD_ANIM_STATE);
      Mistake(0, 2.0f);
    }
  }
};

REGISTER_COMPONENT(Level68Stage3);

}  // namespace pondero
