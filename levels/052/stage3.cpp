#include "game/level/tools/pincher.h"
#include "levels/kit/gags.h"

namespace pondero {

// Flies on the wing, for the third stage: leaving the cage, each heads off the screen on its side.
class Level52Stage3Fly : public Actor {
 public:
  void LeaveTheScreen() {
    MoveX(GetObject(), Position().x * 2, 1);
    FadeAll(GetObject(), 0, 1).SetEase(Ease::InQuad);
  }
};

REGISTER_COMPONENT(Level52Stage3Fly);

// Opening the cage lets the flies at the girl. Pinched small enough, the cage slips out from around
// them, and away they go. Screws driven into a side plank split it off; with both gone the cage
// falls apart.
class Level52Stage3 : public Stage {
  using Fly = Level52Stage3Fly;

  Ref<Character> girlAnimator;
  Ref<Toucher> lockToucher;
  Ref<Pincher> cageScaler;
  Ref<Object> stageItemContainer, lockerFallRef, woodEdge3, woodEdge4, woodEdge3OpenRef,
      woodEdge4OpenRef, girlRunRef, wood1Edge, wood2Edge, woodEdge1FallRef, woodEdge2FallRef;
  Ref<Dragger> leftWoodDragger, rightWoodDragger;
  List<Ref<TriggerEmitter>> screewTEs, flyTEs;
  Ref<TriggerEmitter> flyCageTE;
  Sound levelStartSFX, shovelBreakSFX, girlScreamSFX, screwInsertSFX, girlHappySFX;
  FIELDS(Stage, girlAnimator, lockToucher, cageScaler, stageItemContainer, lockerFallRef, woodEdge3,
         woodEdge4, woodEdge3OpenRef, woodEdge4OpenRef, girlRunRef, wood1Edge, wood2Edge,
         woodEdge1FallRef, woodEdge2FallRef, leftWoodDragger, rightWoodDragger, screewTEs, flyTEs,
         flyCageTE, levelStartSFX, shovelBreakSFX, girlScreamSFX, screwInsertSFX, girlHappySFX)

  int placedScrewCounterForLeft = 0, placedScrewCounterForRight = 0, lostWoodEdgesCounter = 0,
      removedFlyCounter = 0;
  bool complete = false, opened = false;
  Ref<Object> _firstToFall;
  Tween leftWoodFallSequence, rightWoodFallSequence;

  // One side of the cage: its plank, where it falls to, its drag and its fall under way.
  struct Side {
    Ref<Object> plank, fallRef;
    Ref<Dragger> dragger;
    Tween* fall;
  };

  void Prepare() override { girlAnimator->PlayAnimation("GirlIdle"); }

  void Setup() override {
    Play(levelStartSFX);
    for (const auto& fly : flyTEs) fly->GetOrAdd<Fly>();
    On(cageScaler->onPinch, [this](float t) { Pinch(t); });
    On(lockToucher->onClick, [this] { OpenTheCage(); });
    On(flyCageTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag("CustomTag3")) FlyOut(other);
    });
    for (const auto& hole : screewTEs) {
      OnDraggedInto(hole, "CustomTag1", [this, hole](Ref<Collider> screw) { Insert(screw, hole); });
    }
    // A screw let go short of a hole wags on its way back to the floor.
    for (const auto& screw : GetAllInChildren<Dragger>())
      if (screw->HasTag("CustomTag1")) RefuseWhenDroppedInVain(*this, screw);
    for (const Side& side : Sides()) {
      On(side.dragger->onDragStarted, [side] { side.fall->Kill(); });
      On(side.dragger->onDragEnded, [this, side] { Fall(side); });
    }
  }

  std::array<Side, 2> Sides() {
    return {Side{wood1Edge, woodEdge1FallRef, leftWoodDragger, &leftWoodFallSequence},
            Side{wood2Edge, woodEdge2FallRef, rightWoodDragger, &rightWoodFallSequence}};
  }

  void Pinch(float t) {
    if (t >= 0.65f) {
      ScaleTo(stageItemContainer, t, 0.1f);
      return;
    }
    ScaleTo(stageItemContainer, 0.6f, 0.1f);
    cageScaler->Deactivate();
    lockToucher->Activate();
  }

  void OpenTheCage() {
    DisableInputs();
    opened = true;
    flyCageTE->Deactivate();
    TweenSequence opening = Sequence()
                                .Append(LocalMove(lockToucher, lockerFallRef->LocalPosition(), 1))
                                .Join(Rotate(woodEdge3, woodEdge3OpenRef->Angles(), 1))
                                .Join(Rotate(woodEdge4, woodEdge4OpenRef->Angles(), 1));
    opening.Call([this] {
      for (const auto& fly : flyTEs) Move(fly, girlAnimator->Position(), 1);
    });
    opening.Wait(0.3f)
        .Call([this] {
          Play(shovelBreakSFX);
          girlAnimator->PlayAnimation("GirlCries");
        })
        .Append(LocalMove(girlAnimator, girlRunRef->LocalPosition(), 1))
        .Call([this] {
          Play(girlScreamSFX);
          Mistake(1);
        });
  }

  void FlyOut(const Ref<Collider>& fly) {
    fly->GetInParent<Fly>()->LeaveTheScreen();
    if (++removedFlyCounter != flyTEs.Count()) return;
    complete = true;
    Play(girlHappySFX);
    girlAnimator->PlayAnimation("GirlHappy");
    Complete();
  }

  void Insert(const Ref<Collider>& screw, const Ref<TriggerEmitter>& hole) {
    hole->Deactivate();
    const Ref<Dragger> dragger = screw->GetInParent<Dragger>();
    dragger->Deactivate();
    const Ref<Object> thing = dragger->GetObject();
    thing->SetParent(hole);
    // Counted on the leg whose hole it went into, whichever screw it is.
    const Ref<Object> leg = hole->Parent();
    LocalMove(thing, Vec3(), 0.2f).OnComplete([this, leg] {
      Play(screwInsertSFX);
      if (leg == wood1Edge) {
        if (++placedScrewCounterForLeft == 2) Fall(Sides()[0]);
      } else if (leg == wood2Edge) {
        if (++placedScrewCounterForRight == 2) Fall(Sides()[1]);
      }
    });
  }

  void Fall(const Side& side) {
    // The split shows on the second plank to fall, not on the first falling again once it was
    // caught and let go.
    if (_firstToFall && _firstToFall != side.plank)
      side.plank->Child(side.plank->ChildCount() - 1)->Show();
    if (!_firstToFall) _firstToFall = side.plank;
    side.dragger->Activate();
    *side.fall = Sequence()
                     .Append(LocalMove(side.plank, side.fallRef->Position(), 2.2f))
                     .Join(Rotate(side.plank, side.fallRef->Angles(), 2.2f))
                     .Call([this, side] {
                       ++lostWoodEdgesCounter;
                       // The open door tells of its own mistake, the flies going for her.
                       if (lostWoodEdgesCounter == 2 && !complete && !opened) Mistake(2);
                       side.plank->Get<Dragger>()->Deactivate();
                     });
  }
};

REGISTER_COMPONENT(Level52Stage3);

}  // namespace pondero
