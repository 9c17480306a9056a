#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The man wants to drum: four buckets at his spot and the stick the baby holds. The baby lets the
// stick go only for the teddy bear; taken from it before, or pushed at with a bucket, it cries.
class Level124Stage3 : public Stage {
  static constexpr int kBuckets = 4;

  Sound babyHappySFX, whistleSFX, babyScreamSFX, popSFX, drumSFX, happyManSFX;
  Ref<Character> _baby, _man;
  List<Ref<Sprite>> _bucketSprites;
  Ref<TriggerEmitter> _drumSpot, _babyTrigger, _manTrigger;
  Ref<Object> _stickTarget, _stick, _stickInHand;
  List<Ref<Dragger>> looseDraggers;
  FIELDS(Stage, babyHappySFX, whistleSFX, babyScreamSFX, popSFX, drumSFX, happyManSFX, _baby, _man,
         _bucketSprites, _drumSpot, _babyTrigger, _manTrigger, _stickTarget, _stick, _stickInHand,
         looseDraggers)

  int _count = 0;
  bool _holdingStick = false, _holdingBear = false;

  void Setup() override {
    On(_babyTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnBaby(other); });
    On(_babyTrigger->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_3) && !_holdingBear) Cry();
    });
    On(_drumSpot->onTriggerEnter2D, [this](Ref<Collider> other) { OnBucket(other); });
    On(_manTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_3) || !IsDragged(other->GetObject())) return;
      ReplaceWith(other->GetObject(), _stickInHand);
      _holdingStick = true;
      CheckWin();
    });
    for (const auto& dragger : looseDraggers) RefuseWhenDroppedInVain(*this, dragger);
  }

  void OnBaby(const Ref<Collider>& other) {
    const auto thing = other->GetObject();
    if (!IsDragged(thing)) return;
    if (other->HasTag(Tags::CUSTOM_TAG_2)) {
      thing->Hide();
      _holdingBear = true;
      _stick->SetParent(GetObject());
      LocalJump(_stick, _stickTarget->LocalPosition(), 2, 1, 1);
      _baby->PlayAnimation("BabyHoldingBear");
      Play(babyHappySFX);
      Play(whistleSFX);
    } else if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      Cry();
    }
  }

  void Cry() {
    _baby->PlayAnimation("BabyCries");
    Play(babyScreamSFX);
    Mistake(1, 1);
  }

  void OnBucket(const Ref<Collider>& other) {
    const auto bucket = other->GetObject();
    if (!other->HasTag(Tags::CUSTOM_TAG_1) || !IsDragged(bucket)) return;
    // Only four places: a fifth bucket, should a scene hold one, is not taken.
    if (_count >= kBuckets || _count >= static_cast<int>(_bucketSprites.size())) return;
    const auto& place = _bucketSprites[_count];
    if (const auto sprite = bucket->Get<Sprite>()) place->image = sprite->image;
    ReplaceWith(bucket, place->GetObject());
    ++_count;
    Play(popSFX);
    if (_count == kBuckets) CheckWin();
  }

  void CheckWin() {
    if (!_holdingStick || !_holdingBear || _count != kBuckets) return;
    _man->PlayAnimation("Man2Drum");
    Play(drumSFX);
    Play(happyManSFX);
    Complete(1);
  }
};

REGISTER_COMPONENT(Level124Stage3);

}  // namespace pondero
