#include "levels/kit/gags.h"

namespace pondero {

// Seven apples cannot be shared evenly between two bowls, until Zurur has eaten one.
class Level158Stage2 : public Stage {
  static constexpr auto kApple = "CustomTag1";
  static constexpr int kOrderInHand = 50;

  struct BowlData {
    Ref<Collider> collider;
    List<Ref<Object>> slots;  // each named by the sorting order of an apple that lies in it
    List<Ref<Dragger>> startApples;
    RECORD_FIELDS(collider, slots, startApples)
  };

  struct AppleData {
    Ref<Dragger> dragger;
    float moveDuration = 0.2f;
    Ref<Object> slot;  // none once it is eaten
    Tween moveTween;
    RECORD_FIELDS(dragger, moveDuration)
  };

  List<BowlData> _bowls;
  List<AppleData> _apples;
  Ref<Character> _zururAnim;
  Ref<TriggerEmitter> _zururTrigger;
  Sound chompCartoonEatSFX;
  FIELDS(Stage, _bowls, _apples, _zururAnim, _zururTrigger, chompCartoonEatSFX)

  void Prepare() override { _zururAnim->PlayAnimation("ZururIdle"); }

  void Setup() override {
    OnDraggedInto(_zururTrigger, kApple, [this](auto apple) { Feed(GetApple(apple)); });
    for (AppleData& apple : _apples) {
      On(apple.dragger->onDragStarted, [&apple] {
        apple.moveTween.Kill();
        apple.dragger->Get<Sprite>()->order = kOrderInHand;
      });
      On(apple.dragger->onDragEnded, [this, &apple] { OnAppleDragEnded(apple); });
    }
    for (const BowlData& bowl : _bowls) {
      for (int i = 0; i < bowl.startApples.Count(); ++i)
        PlaceAppleInSlot(GetApple(bowl.startApples[i]), bowl.slots[i]);
    }
  }

  AppleData& GetApple(Ref<Object> object) {
    for (AppleData& apple : _apples)
      if (object->IsInside(apple.dragger)) return apple;
    throw ArgumentError(object->Path() + " is not one of the apples");
  }

  bool IsTaken(const Ref<Object>& slot) const {
    return std::ranges::any_of(_apples, [&](const AppleData& apple) { return apple.slot == slot; });
  }

  auto GetAppleCount(const BowlData& bowl) const {
    return std::ranges::count_if(bowl.slots, [this](const auto& slot) { return IsTaken(slot); });
  }

  void PlaceAppleInSlot(AppleData& apple, Ref<Object> slot) {
    apple.slot = slot;
    apple.dragger->Get<Sprite>()->order = std::stoi(slot->Name());
    apple.moveTween.Kill();
    apple.moveTween = Move(apple.dragger, slot, apple.moveDuration);
  }

  // The bowl that it is over, if any.
  const BowlData* BowlUnder(const AppleData& apple) const {
    const Box bounds = apple.dragger->Get<Collider>()->Bounds();
    const auto bowl = std::ranges::find_if(
        _bowls, [&](const BowlData& each) { return each.collider->Bounds().Overlaps(bounds); });
    return bowl == _bowls.end() ? nullptr : &*bowl;
  }

  // The first free slot of the bowl that it is over, if that is the other bowl; else its own.
  Ref<Object> ResolveTargetSlot(const AppleData& apple, const BowlData* bowl) const {
    if (!bowl || apple.slot->IsInside(bowl->collider)) return apple.slot;
    for (const auto& slot : bowl->slots)
      if (!IsTaken(slot)) return slot;
    return apple.slot;
  }

  void OnAppleDragEnded(AppleData& apple) {
    if (!apple.slot) return;
    // Cut short, as a popup came up over it, it was let go nowhere: it goes back to its place.
    const BowlData* bowl = apple.dragger->WasCutShort() ? nullptr : BowlUnder(apple);
    const Ref<Object> slot = ResolveTargetSlot(apple, bowl);
    // Let go beside the bowls, or over the other one when it is full, it wags on its way back.
    if (slot == apple.slot && !(bowl && apple.slot->IsInside(bowl->collider)) &&
        !apple.dragger->WasCutShort())
      Refuse(apple.dragger);
    PlaceAppleInSlot(apple, slot);
    CheckBowls();
  }

  void Feed(AppleData& apple) {
    Play(chompCartoonEatSFX);
    _zururAnim->PlayAnimation("ZururEats");
    WaitAndDo(1.2f, [this] { _zururAnim->PlayAnimation("ZururIdle"); });
    apple.slot = {};
    apple.dragger->Hide();
    CheckBowls();
  }

  void CheckBowls() {
    if (!IsPlaying()) return;
    const auto first = GetAppleCount(_bowls[0]), second = GetAppleCount(_bowls[1]);
    if (first + second <= 1) {
      Mistake(1);
    } else if (first == second) {
      Complete();
    }
  }
};

REGISTER_COMPONENT(Level158Stage2);

}  // namespace pondero
