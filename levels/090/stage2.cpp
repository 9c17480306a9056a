#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A muddy dog to wash and comb. Water comes from the faucet, which wants the bucket under it
// before the wrench opens it; the comb wants a washed dog.
class Level90Stage2 : public Stage {
  static constexpr auto kWrench = "CustomTag1", kFilledBucket = "CustomTag3", kComb = "CustomTag4",
                        kBucket = "CustomTag5";

  Ref<Character> _dogAnim;
  Ref<TriggerEmitter> _faucet, _dog;
  Ref<Object> _bucket2, _animatedBucket, _animatedComb, _animateWrench, _water, _waterInBucket;
  // Emptied over the dog, the bucket is set down on the grass once the comb comes.
  OptionalRef<Object> _emptiedBucket;
  // The wrench, the empty bucket and the comb, which wag when let go where nothing takes them.
  List<Ref<Dragger>> _tools;
  Sound stageStartSFX, faucetTurnSFX, waterFlowSFX, combSFX, dogAngrySFX, bucketPlaceSFX,
      waterSplashSFX;
  FIELDS(Stage, _dogAnim, _tools, _faucet, _dog, _bucket2, _animatedBucket, _animatedComb,
         _animateWrench, _water, _waterInBucket, stageStartSFX, faucetTurnSFX, waterFlowSFX,
         combSFX, dogAngrySFX, bucketPlaceSFX, waterSplashSFX, _emptiedBucket)

  bool _isBucketPlaced = false, _isWashed = false;

  void Prepare() override { _dogAnim->PlayAnimation("DogIdle"); }

  void Setup() override {
    Play(stageStartSFX);
    // Only what the player brings counts: not a thing that passes by on its way home.
    for (auto* tag : {kWrench, kBucket})
      OnDraggedInto(_faucet, tag, [this](Ref<Collider> other) { OnFaucet(other); });
    for (auto* tag : {kFilledBucket, kComb})
      OnDraggedInto(_dog, tag, [this](Ref<Collider> other) { OnDog(other); });
    for (auto& tool : _tools) RefuseWhenDroppedInVain(*this, tool);
    RefuseWhenDroppedInVain(*this, _bucket2->Get<Dragger>());
  }

  void OnFaucet(const Ref<Collider>& other) {
    if (other->HasTag(kWrench)) {
      Play(faucetTurnSFX);
      Play(waterFlowSFX);
      ReplaceWith(other->GetObject(), _animateWrench);
      _water->Show();
      if (!_isBucketPlaced) {
        Mistake(1, 1.0f);
        return;
      }
      WaitAndDo(1.0f, [this] {
        _water->Hide();
        _waterInBucket->Show();
        _bucket2->Get<Dragger>()->Activate();
      });
    } else if (other->HasTag(kBucket)) {
      Play(bucketPlaceSFX);
      _isBucketPlaced = true;
      ReplaceWith(other->GetObject(), _bucket2);
    }
  }

  void OnDog(const Ref<Collider>& other) {
    if (other->HasTag(kFilledBucket)) {
      Play(waterSplashSFX);
      _dogAnim->PlayAnimation("DogWaterSplash");
      ReplaceWith(other->GetObject(), _animatedBucket);
      _isWashed = true;
      WaitAndDo(1.5f, [this] {
        _dogAnim->PlayAnimation("DogIdle2");
        _animatedBucket->Hide();
      });
    } else if (other->HasTag(kComb)) {
      Play(combSFX);
      if (!_isWashed) Play(dogAngrySFX);
      ReplaceWith(other->GetObject(), _animatedComb);
      _dogAnim->PlayAnimation(_isWashed ? "DogClean" : "DogAngry");
      if (_isWashed) {
        if (_emptiedBucket) {
          _animatedBucket->Hide();
          _emptiedBucket->Show();
        }
        Complete(1.0f);
      } else
        Mistake(2, 1.0f);
    }
  }
};

REGISTER_COMPONENT(Level90Stage2);

}  // namespace pondero
