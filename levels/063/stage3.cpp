/*
 * Feeds Zurur one thing at a time and completes the stage at the fifth good one. Food reaches Feed
 * either by touching him while dragged or as a drop held until his mouth is free, and Feed picks
 * the kind by tag and starts Eat. Eat owns mouthBusy from its first step to its last, which keeps
 * two meals from overlapping. The halves of the melon come from a side path: pressing the branch
 * frees it for dragging, and its tip splits the whole melon in Part.
 */
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// Five red things for Zurur. The lollipop is red but a sweet, and the watermelon is red only
// inside, and far too big whole: a branch off the tree breaks it into two halves he can manage.
class Level63Stage3 : public Stage {
  static constexpr auto kRed = "CustomTag1", kBranchTip = "CustomTag2", kSweet = "CustomTag3",
                        kWholeMelon = "CustomTag4", kHalfMelon = "CustomTag5";

  Ref<Character> zururAnimator;
  Ref<TriggerEmitter> zururTE, completeWaterMelonTE;
  Ref<Object> partedWaterMelon;
  Ref<Toucher> branchPieceToucher;
  Ref<Dragger> branchDragger;
  Ref<Object> branchLastRef, waterMelonPart1StartRef, waterMelonPart2StartRef, zururMouth,
      waterMelonEatRef, halfWaterMelonEatRef;
  // His wish for the melon, broken open; gone once he is fed.
  OptionalRef<Object> wish;
  Sound stageStartSFX, watermelonGivenSFX, zururFallSFX, zururEatSuccessSFX, watermelonBreakSFX;
  FIELDS(Stage, zururAnimator, zururTE, completeWaterMelonTE, partedWaterMelon, branchPieceToucher,
         branchDragger, branchLastRef, waterMelonPart1StartRef, waterMelonPart2StartRef, zururMouth,
         waterMelonEatRef, halfWaterMelonEatRef, wish, stageStartSFX, watermelonGivenSFX,
         zururFallSFX, zururEatSuccessSFX, watermelonBreakSFX)

  enum class Food { Red, Sweet, CompleteWatermelon, EatPartedWatermelon };

  // Read by the drop handling as well as by Eat: a drop waits while it is true, and a touch during
  // that time is ignored.
  bool mouthBusy = false;
  int eatenRedFoodCounter = 0;

  void Prepare() override { zururAnimator->PlayAnimation("ZururIdle"); }

  void Setup() override {
    // Let go short of his mouth, food wags on its way back; let go on him while he still chews,
    // it waits there and goes in once he has swallowed.
    for (const auto& food : GetAllInChildren<Dragger>(Inactive::Include)) {
      // Inactive objects are in this loop too, so that food which appears later, such as the
      // melon's halves, is handled like the rest.
      RefuseWhenDroppedInVain(*this, food);
      TakeDropWhenReady(
          *this, food,
          [this, food] {
            const Ref<Collider> body = ColliderOf(food);
            return body && body->IsTouching(zururTE->Get<Collider>());
          },
          [this] { return !mouthBusy; }, [this, food] { Feed(ColliderOf(food)); });
    }
    Play(stageStartSFX);
    On(zururTE->onTriggerEnter2D, [this](Ref<Collider> other) { CheckFeeding(other); });
    On(completeWaterMelonTE->onTriggerEnter2D, [this](Ref<Collider> other) { Part(other); });
    On(branchPieceToucher->onPress, [this] { BreakBranch(); });
  }

  void BreakBranch() {
    Move(branchDragger, branchLastRef->Position(), 0.8f).OnComplete([this] {
      branchPieceToucher->Deactivate();
      branchDragger->Activate();
      // Its return position is renewed after the move, so that a branch let go in vain goes back
      // to where it came to rest and not up to the tree.
      branchDragger->UpdateAutoResetPosition();
    });
  }

  void Part(const Ref<Collider>& other) {
    if (!other->HasTag(kBranchTip)) return;
    // The tag sits on the tip, a child of the branch, while the dragger is on the parent. A branch
    // that merely touches the melon without being held does not break it.
    const auto dragger = other->GetObject()->Parent()->Get<Dragger>();
    if (!dragger || !dragger->IsDragging()) return;
    Play(watermelonGivenSFX);
    // Taken out of the hand before the sequence moves it, so that the drag and the tween do not
    // compete.
    branchDragger->Deactivate();
    Sequence()
        .Append(Move(branchDragger, completeWaterMelonTE->Position(), 0.2f))
        .Wait(0.15f)
        .Call([this] {
          Play(watermelonBreakSFX);
          ReplaceWith(completeWaterMelonTE->GetObject(), partedWaterMelon);
          // The halves can be dragged only from here on. Each child must have a Dragger, as the
          // result is used unchecked.
          for (const auto& half : partedWaterMelon->Children()) half->Get<Dragger>()->Activate();
        })
        .Append(Move(branchDragger, branchLastRef->Position(), 0.3f));
  }

  void CheckFeeding(const Ref<Collider>& other) {
    // Looks on the collider's own object, unlike Part, so food needs its collider and dragger
    // together.
    const auto dragger = other->Get<Dragger>();
    if (dragger && dragger->IsDragging()) Feed(other);
  }

  void Feed(const Ref<Collider>& other) {
    // The drop handling passes on whatever ColliderOf finds, which its own test treats as possibly
    // null.
    if (!other) return;
    const Ref<Object> food = other->GetObject();
    if (food->HasTag(kRed)) {
      StartRoutine(Eat(food, Food::Red));
    } else if (food->HasTag(kSweet)) {
      StartRoutine(Eat(food, Food::Sweet));
    } else if (food->HasTag(kWholeMelon)) {
      StartRoutine(Eat(food, Food::CompleteWatermelon));
    } else if (food->HasTag(kHalfMelon)) {
      StartRoutine(Eat(food, Food::EatPartedWatermelon));
    }
  }

  static void SetOrder(const Ref<Object>& object, int order) {
    if (const auto sprite = object->Get<Sprite>()) sprite->order = order;
  }

  // Takes the food by value because the coroutine goes on after its caller, and the caller's
  // reference, are gone.
  Routine Eat(Ref<Object> food, Food kind) {
    if (mouthBusy) co_return;
    mouthBusy = true;
    food->Get<Dragger>()->Deactivate();
    const bool isMelon = food->Name().find("Water") != std::string::npos;
    const Ref<Object> delivery = isMelon ? waterMelonEatRef : zururMouth;
    // Small food glides in and is hidden after 0.2 seconds, while the routine waits for the whole
    // eating animation. The melon kinds are moved in their own cases below and use fixed delays
    // instead of that length.
    if (kind == Food::Red || kind == Food::Sweet)
      Move(food, delivery->Position(), 0.2f).OnComplete([food] { food->Hide(); });
    if (kind == Food::EatPartedWatermelon) {
      // Both children are raised, since the second replaces the first while the half is still at
      // his mouth.
      SetOrder(food->Child(0), 25);
      SetOrder(food->Child(1), 25);
    }
    const bool melonState = kind == Food::CompleteWatermelon || kind == Food::EatPartedWatermelon;
    const float length =
        zururAnimator->PlayAnimationAndGetLength(melonState ? "ZururEatsWatermelon" : "ZururEats");
    switch (kind) {
      case Food::Red:
        co_await Delay(length);
        SetOrder(food, 25);
        zururAnimator->PlayAnimation("ZururIdle");
        CountRedFood();
        break;
      case Food::Sweet:
        DisableInputs();
        co_await Delay(length);
        SetOrder(food, 25);
        zururAnimator->PlayAnimation("ZururAngry");
        Mistake(0);
        break;
      case Food::CompleteWatermelon:
        DisableInputs();
        co_await Delay(0.1);
        food->SetParent(waterMelonEatRef);
        co_await LocalMove(food, Vec3{}, 0.1f);
        // The melon is itself a child of waterMelonEatRef by now, so index 0 relies on the
        // replacement standing ahead of it.
        ReplaceWith(food, waterMelonEatRef->Child(0));
        co_await Delay(2);
        Play(zururFallSFX);
        zururAnimator->PlayAnimation("ZururFalls");
        Mistake(0);
        break;
      case Food::EatPartedWatermelon: {
        co_await Delay(0.2);
        food->SetParent(halfWaterMelonEatRef);
        LocalMove(food, Vec3{}, 0.1f);
        co_await Delay(2);
        zururAnimator->PlayAnimation("ZururIdle");
        // The half is not used up: its first child gives way to the second, and it is then sent
        // back to its starting place.
        food->Child(0)->Hide();
        food->Child(1)->Show();
        // The name decides the place: one containing "First" goes to the first part's spot, any
        // other to the second's.
        const bool first = food->Name().find("First") != std::string::npos;
        food->SetParent(first ? waterMelonPart1StartRef : waterMelonPart2StartRef);
        LocalMove(food, Vec3{}, 0.15f);
        // Waiting for the turn covers the move as well, since both take 0.15 seconds; the sprites
        // drop to their lower order once the half has landed.
        co_await LocalRotate(food, Vec3{}, 0.15f);
        SetOrder(food->Child(0), 15);
        SetOrder(food->Child(1), 15);
        CountRedFood();
        break;
      }
    }
    // Reached by each kind, the mistakes included, so a drop that is waiting is not held up for
    // good.
    mouthBusy = false;
  }

  // Called after ZururIdle has been set, so that on the fifth food ZururFed is the animation that
  // stays. Each half of the melon counts as one; at a count of four it plays the sound and
  // returns.
  void CountRedFood() {
    Play(zururEatSuccessSFX);
    if (++eatenRedFoodCounter < 5) return;
    if (wish) wish->Hide();
    zururAnimator->PlayAnimation("ZururFed");
    Complete(0.4f);
  }
};

REGISTER_COMPONENT(Level63Stage3);

}  // namespace pondero
