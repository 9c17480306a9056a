#include <array>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// One monkey on the tree is a man in a costume. A real monkey hangs by its tail; the costume's
// tail is only sewn on, so on the upside-down branch the fake one drops and is found out. Dragged
// onto another branch, a monkey trades places with the one there.
class Level88Stage1 : public Stage {
 public:
  // The pose that a branch gives whichever monkey is on it.
  enum class MonkeyIdleState { Hanging = 0, UpsideDown = 1, Normal = 2 };

  struct Monkey {
    Ref<Object> monkeyTransform;
    Ref<Dragger> monkeyDragger;
    Ref<Toucher> monkeyToucher;
    Ref<Character> monkeyAnimatorController;  // also what tells the monkeys apart
    bool IsFakeMonkey = false;
    RECORD_FIELDS(monkeyTransform, monkeyDragger, monkeyToucher, monkeyAnimatorController,
                  IsFakeMonkey)
  };

  struct MonkeyPlace {
    Ref<TriggerEmitter> monkeyPlaceTE;
    MonkeyIdleState desiredState = MonkeyIdleState::Normal;
    Ref<Character> holdingMonkeyAnimatorController;  // the monkey here now; each swap rewrites it
    Ref<Object> holdingMonkeyTransformParent;
    OptionalRef<Object> fallingMonkeyTail;
    RECORD_FIELDS(monkeyPlaceTE, desiredState, holdingMonkeyAnimatorController,
                  holdingMonkeyTransformParent, fallingMonkeyTail)
  };

 private:
  struct PoseStates {
    std::string_view idle, giggle;
  };
  static constexpr std::array<PoseStates, 3> kPoses{{{"MonkeyIdle2", "MonkeyGiggles2"},
                                                     {"MonkeyIdle3", "MonkeyGiggles3"},
                                                     {"MonkeyIdle", "MonkeyGiggles"}}};
  static constexpr float kSwapSeconds = 0.4f, kCheckDelay = 0.5f, kGiggleSeconds = 0.4f;
  static constexpr float kFallDistance = 8, kFallSeconds = 1;

  List<Monkey> monkeys;
  List<MonkeyPlace> monkeyPlaces;
  Sound stageStartSFX, fakeMonkeyPanicSFX, fakeMonkeyFallStartSFX, fakeMonkeyCrashSFX;
  FIELDS(Stage, monkeys, monkeyPlaces, stageStartSFX, fakeMonkeyPanicSFX, fakeMonkeyFallStartSFX,
         fakeMonkeyCrashSFX)

  bool _isOver = false;
  // From the start of a swap until its check has run: the branches' record of who is where is
  // only rewritten as the swap ends, so a second swap meanwhile would read it stale.
  bool _isSwapping = false;

  void Setup() override {
    Play(stageStartSFX);
    for (MonkeyPlace& place : monkeyPlaces) {
      if (Monkey* monkey = MonkeyOf(place.holdingMonkeyAnimatorController))
        SetMonkeyIdleAnimation(place, *monkey);
    }
    for (Monkey& monkey : monkeys) {
      On(monkey.monkeyDragger->onDrag, [this, &monkey] { OnMonkeyMoved(monkey, false); });
      On(monkey.monkeyDragger->onDragEnded, [this, &monkey] { OnMonkeyMoved(monkey, true); });
      On(monkey.monkeyToucher->onClick, [this, &monkey] { OnMonkeyTapped(monkey); });
      // Let go between the branches, it wags on its way back.
      RefuseWhenDroppedInVain(*this, monkey.monkeyDragger);
    }
  }

  static const PoseStates& Pose(MonkeyIdleState pose) {
    const auto index = static_cast<size_t>(pose);
    if (index >= kPoses.size())
      throw OutOfRangeError(fmt::format("desiredState: no monkey pose {}", index));
    return kPoses[index];
  }

  void SetMonkeyIdleAnimation(const MonkeyPlace& place, const Monkey& monkey) {
    monkey.monkeyAnimatorController->PlayAnimation(Pose(place.desiredState).idle);
  }

  void SetMonkeyGiggleAnimation(const MonkeyPlace& place, const Monkey& monkey) {
    monkey.monkeyAnimatorController->PlayAnimation(Pose(place.desiredState).giggle);
    WaitAndDo(kGiggleSeconds, [this, &place, &monkey] {
      // A monkey sent to another branch meanwhile, or the fake one found out, keeps its pose.
      if (_isOver || monkey.monkeyTransform->Parent() != place.holdingMonkeyTransformParent) return;
      SetMonkeyIdleAnimation(place, monkey);
    });
  }

  void OnMonkeyTapped(const Monkey& monkey) {
    if (monkey.monkeyTransform->LocalPosition().Length() > 0.1f) return;  // dragged, or on its way
    // The branch it hangs from: the record of who is where changes only as a trade ends.
    const auto place = std::ranges::find(monkeyPlaces, monkey.monkeyTransform->Parent(),
                                         &MonkeyPlace::holdingMonkeyTransformParent);
    if (place != monkeyPlaces.end()) SetMonkeyGiggleAnimation(*place, monkey);
  }

  // Only a monkey in the player's hand trades places, not one that slides home over a branch;
  // and only with the branch it is brought to: over its middle, or touching it when let go. One
  // carried on its way past another branch leaves that one be.
  void OnMonkeyMoved(const Monkey& monkey, bool released) {
    if (_isSwapping || _isOver) return;
    MonkeyPlace* own = PlaceOf(monkey.monkeyAnimatorController);
    const Ref<Collider> body = monkey.monkeyTransform->Get<Collider>();
    if (!own || !body) return;
    const Vec2 middle = body->Bounds().Center();
    MonkeyPlace* target = nullptr;
    float nearest = 0;
    for (MonkeyPlace& place : monkeyPlaces) {
      const Ref<Collider> branch = place.monkeyPlaceTE->Get<Collider>();
      if (&place == own || !place.monkeyPlaceTE->IsActive() || !branch) continue;
      if (!(released ? body->IsTouching(branch) : branch->OverlapPoint(middle))) continue;
      const float distance = Distance(middle, branch->Bounds().Center());
      if (!target || distance < nearest) target = &place, nearest = distance;
    }
    if (target) SwitchMonkeys(*target, *own);
  }

  // `place` is where the dragged monkey came in; `otherPlace` is the one it came from.
  void SwitchMonkeys(MonkeyPlace& place, MonkeyPlace& otherPlace) {
    Monkey* first = MonkeyOf(place.holdingMonkeyAnimatorController);
    Monkey* second = MonkeyOf(otherPlace.holdingMonkeyAnimatorController);
    if (!first || !second) return;
    _isSwapping = true;
    first->monkeyTransform->SetParent(otherPlace.holdingMonkeyTransformParent);
    second->monkeyTransform->SetParent(place.holdingMonkeyTransformParent);
    SettleIn(*second, place, [] {});
    SettleIn(*first, otherPlace, [&place, &otherPlace] {
      std::swap(place.holdingMonkeyAnimatorController, otherPlace.holdingMonkeyAnimatorController);
    });
    WaitAndDo(kCheckDelay, [this] {
      _isSwapping = false;
      CheckFakeMonkey();
    });
  }

  // The monkey takes the pose of its new branch and slides onto it.
  void SettleIn(Monkey& monkey, const MonkeyPlace& place, std::function<void()> settled) {
    monkey.monkeyDragger->CancelDrag(false);
    monkey.monkeyDragger->Deactivate();
    SetMonkeyIdleAnimation(place, monkey);
    LocalMove(monkey.monkeyTransform, Vec3{}, kSwapSeconds)
        .SetEase(Ease::OutQuad)
        .OnComplete([&monkey, settled = std::move(settled)] {
          monkey.monkeyDragger->Activate();
          settled();
        });
  }

  void CheckFakeMonkey() {
    const auto fake = std::ranges::find_if(monkeys, &Monkey::IsFakeMonkey);
    if (fake == monkeys.end()) return;
    MonkeyPlace* place = PlaceOf(fake->monkeyAnimatorController);
    if (!place || place->desiredState != MonkeyIdleState::UpsideDown || _isOver) return;
    _isOver = true;
    Complete(2);
    if (place->fallingMonkeyTail) place->fallingMonkeyTail->Show();
    Play(fakeMonkeyPanicSFX);
    Play(fakeMonkeyFallStartSFX);
    fake->monkeyAnimatorController->PlayAnimation("Monkey3Fall");
    fake->monkeyDragger->Deactivate();
    LocalMoveY(fake->monkeyTransform, -kFallDistance, kFallSeconds)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([this, fake = &*fake] {
          Play(fakeMonkeyCrashSFX);
          fake->monkeyAnimatorController->PlayAnimation("Monkey3Reveal");
        });
  }

  Monkey* MonkeyOf(const Ref<Character>& controller) {
    const auto found = std::ranges::find(monkeys, controller, &Monkey::monkeyAnimatorController);
    return found == monkeys.end() ? nullptr : &*found;
  }

  // A controller that no branch holds has no place, and is let be.
  MonkeyPlace* PlaceOf(const Ref<Character>& controller) {
    const auto found =
        std::ranges::find(monkeyPlaces, controller, &MonkeyPlace::holdingMonkeyAnimatorController);
    return found == monkeyPlaces.end() ? nullptr : &*found;
  }
};

ENUM_NAMES(Level88Stage1::MonkeyIdleState, Hanging, UpsideDown, Normal)
REGISTER_COMPONENT(Level88Stage1);

}  // namespace pondero
