/*
 * Runs the apple puzzle as a small state machine: trigger contacts start the steps, and the ends
 * of tweens move _phase on. Prepare records the starting scales and the bowl's pose, which later
 * tweens return to, so it has to come before play. Two strands run side by side, feeding Zurur to
 * get the seed and filling the bowl; _seedPlaced and _bowlFilled let whichever ends last open the
 * pouring step. GrowTree then lifts the limit on the basket and gives back the apples still
 * outside it. The basket listens from Setup on, so apples can also go in during the earlier
 * phases.
 */
#include "levels/084/basket_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Four apples for five places, and only two may go in before the tree grows. Zurur eats one and
// spits the seed; the seed goes in the pit, the bowl fetches water to pour on it, and the tree that
// grows gives two apples when tapped.
class Level84Stage3 : public Level84BasketStage {
 public:
  // BowlIntoWater is passed over when the bowl was filled before the seed went in: OnSeedIntoPit
  // then goes from DragSeedIntoPit straight to BowlOntoPit. The basket handler does not look at
  // the phase; before the tree grows, _allApplesPlacable and the placement count hold it back.
  enum class StagePhase {
    GiveAppleToZurur = 0,
    DragSeedIntoPit = 1,
    BowlIntoWater = 2,
    BowlOntoPit = 3,
    BasketPhase = 4,
    Complete = 5,
  };

 private:
  // Of four apples, two placed early leave two outside, so there is still one for Zurur. He eats
  // it, one remains, and the tree's two bring the basket to 2 + 1 + 2 = 5.
  static constexpr int PreDropPlacementLimit = 2;

  Ref<Character> zururAnimator;
  Ref<TriggerEmitter> zururAppleTrigger, pitTrigger, bowlWaterTrigger, bowlPitTrigger;
  List<Ref<Dragger>> apples, treeApples;
  Ref<Dragger> seedDragger, bowlDragger;
  Ref<Object> seedSpitTarget, seedPitTarget, bowlWater, bowlSpillTargetPosition, spillObject, tree;
  List<Ref<Object>> treeApplePositions, treeAppleFallTargets;
  Ref<Toucher> treeToucher;
  // Zurur's wish for an apple, over his head until he has one.
  Ref<Object> zururWish;
  // The dug hole and the seed packet's stick by it: once the tree stands in the hole, neither
  // shows, so that its trunk rises out of the grass where the seed went.
  Ref<Object> pitHole, seedSign;
  Sound stageStartSFX, zururEatSFX, zururSpitSFX, seedPlaceSFX, bowlFillSFX, bowlPourSFX;
  Sound treeGrowSFX, appleAppearSFX;
  FIELDS(Level84BasketStage, zururAnimator, zururAppleTrigger, pitTrigger, bowlWaterTrigger,
         bowlPitTrigger, apples, treeApples, seedDragger, bowlDragger, seedSpitTarget,
         seedPitTarget, bowlWater, bowlSpillTargetPosition, spillObject, tree, treeApplePositions,
         treeAppleFallTargets, treeToucher, zururWish, pitHole, seedSign, stageStartSFX,
         zururEatSFX, zururSpitSFX, seedPlaceSFX, bowlFillSFX, bowlPourSFX, treeGrowSFX,
         appleAppearSFX)

  StagePhase _phase = StagePhase::GiveAppleToZurur;
  // The eaten apple, remembered so that EnableAppleBasketPhase does not show it and make it
  // draggable again.
  Ref<Dragger> _zururApple;
  bool _seedPlaced = false, _bowlFilled = false, _setupDone = false, _pouring = false;
  bool _allApplesPlacable = false;
  int _treeTouchCount = 0, _preDropPlacements = 0;
  std::array<bool, 2> _treeApplesFallen{};
  std::array<Vec3, 2> _treeAppleInitialScales{};
  Vec3 _seedInitialScale, _bowlInitialPosition, _bowlInitialRotation;

  void Prepare() override {
    _phase = StagePhase::GiveAppleToZurur;
    tree->SetScale(0);
    bowlWater->SetLocalPosition(Vec3());
    spillObject->SetScale(0);
    _bowlInitialPosition = bowlDragger->Position();
    _bowlInitialRotation = bowlDragger->GetObject()->Angles();
    // Read before the scale is set to zero. The other way round, the tween that pops the seed out
    // would have zero as its goal; the tree apples below follow the same order.
    _seedInitialScale = seedDragger->GetObject()->Scale();
    seedDragger->GetObject()->SetScale(0);
    seedDragger->GetObject()->Hide();
    tree->Hide();
    pitHole->Show();
    seedSign->Show();
    // The bound of 2 matches the std::array fields, which an index from a longer list would
    // overrun.
    for (size_t i = 0; i < treeApples.size() && i < 2; ++i) {
      const auto apple = treeApples[i];
      _treeAppleInitialScales[i] = apple->GetObject()->Scale();
      apple->GetObject()->SetScale(0);
      apple->GetObject()->Hide();
      apple->Deactivate();
      apple->autoResetPositionOnRelease = false;
      _treeApplesFallen[i] = false;
    }
    ClearSlots();
    _applesPlacedCount = _treeTouchCount = _preDropPlacements = 0;
    _zururApple = {};
    _seedPlaced = _bowlFilled = _allApplesPlacable = false;
  }

  void Setup() override {
    // A second round of subscriptions would run the handlers twice for one contact, so a repeated
    // call stops here.
    if (_setupDone) return;
    _setupDone = true;
    Play(stageStartSFX);
    On(zururAppleTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnAppleGivenToZurur(c); });
    On(basketTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnAppleIntoBasket(c); });
    EnableBowlDragToWater();
  }

  // Climbs from the touched collider's object through its parents to the first Dragger, so that a
  // collider on a child part still leads to the thing being dragged. Gives an empty Ref when the
  // chain ends without one.
  static Ref<Dragger> DraggerOf(const Ref<Collider>& c) {
    for (Ref<Object> o = c->GetObject(); o; o = o->Parent())
      if (const auto dragger = o->Get<Dragger>()) return dragger;
    return {};
  }

  // An empty dragger counts as not contained, so a handler may pass in whatever the collider
  // yielded and needs no null test of its own.
  static bool Contains(const List<Ref<Dragger>>& list, const Ref<Dragger>& dragger) {
    return dragger && std::ranges::find(list, dragger) != list.end();
  }

  void EnableBowlDragToWater() {
    bowlDragger->Activate();
    On(bowlWaterTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnBowlIntoWater(c); });
  }

  void OnAppleGivenToZurur(const Ref<Collider>& c) {
    if (_phase != StagePhase::GiveAppleToZurur) return;
    const auto apple = c->GetObject()->Get<Dragger>();
    if (!Contains(apples, apple)) return;
    apple->Deactivate();
    apple->GetObject()->Hide();
    _zururApple = apple;
    // _phase stays at GiveAppleToZurur until the seed lands, 1.5 + 0.5 = 2 s from now, so the
    // phase test alone would let him eat a second apple meanwhile.
    zururAppleTrigger->Deactivate();
    zururWish->Hide();
    Play(zururEatSFX);
    const float length = zururAnimator->PlayAnimationAndGetLength("ZururEatsSpits");
    // The sound follows the clip's length, while the seed's delay is fixed at 1.5 s. They coincide
    // for a clip of 2.5 s, since 0.6 * 2.5 = 1.5.
    WaitAndDo(0.6f * length, [this] { Play(zururSpitSFX); });
    WaitAndDo(length, [this] { zururAnimator->PlayAnimation("ZururIdle"); });
    const auto seed = seedDragger->GetObject();
    seed->Show();
    RegisterTween(
        Jump(seed, seedSpitTarget->Position(), 0.5f, 1, 0.5f).SetDelay(1.5f).OnComplete([this] {
          _phase = StagePhase::DragSeedIntoPit;
          EnableSeedDrag();
        }));
    RegisterTween(ScaleTo(seed, _seedInitialScale, 0.5f).SetEase(Ease::OutBack).SetDelay(1.5f));
  }

  void EnableSeedDrag() {
    On(pitTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnSeedIntoPit(c); });
    // Spat out, the seed lies on the grass: let go short of the pit, it goes back there, not
    // into his mouth.
    seedDragger->UpdateAutoResetPosition();
    seedDragger->Activate();
  }

  void OnSeedIntoPit(const Ref<Collider>& c) {
    if (_phase != StagePhase::DragSeedIntoPit || c->GetObject()->Get<Dragger>() != seedDragger)
      return;
    seedDragger->Deactivate();
    _seedPlaced = true;
    Play(seedPlaceSFX);
    const auto seed = seedDragger->GetObject();
    seed->SetScale(_seedInitialScale);
    RegisterTween(Move(seed, seedPitTarget->Position(), 0.3f).OnComplete([this] {
      // With the bowl already full, the seed was the last thing missing. Otherwise OnBowlIntoWater
      // opens the pouring at the end of its own tween, where it finds _seedPlaced set.
      if (_bowlFilled) {
        _phase = StagePhase::BowlOntoPit;
        EnableBowlOntoPit();
      } else {
        _phase = StagePhase::BowlIntoWater;
      }
    }));
  }

  void OnBowlIntoWater(const Ref<Collider>& c) {
    // The phase is not tested: the bowl may be filled even while Zurur still waits for his apple.
    if (DraggerOf(c) != bowlDragger || _bowlFilled) return;
    bowlWaterTrigger->Deactivate();
    _bowlFilled = true;
    Play(bowlFillSFX);
    RegisterTween(LocalMoveY(bowlWater, 0.25f, 0.4f).OnComplete([this] {
      if (!_seedPlaced) return;
      _phase = StagePhase::BowlOntoPit;
      EnableBowlOntoPit();
    }));
  }

  void EnableBowlOntoPit() {
    bowlDragger->Activate();
    On(bowlPitTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnBowlOntoPit(c); });
    // The seed's handler from EnableSeedDrag is on this trigger too. It drops out by its phase
    // test, and this one by its dragger test, so the two can share the trigger.
    On(pitTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnBowlOntoPit(c); });
  }

  // The bowl meets the pit's two areas one after the other: it pours once.
  void OnBowlOntoPit(const Ref<Collider>& c) {
    if (_phase != StagePhase::BowlOntoPit || _pouring || DraggerOf(c) != bowlDragger) return;
    _pouring = true;
    bowlDragger->Deactivate();
    const auto bowl = bowlDragger->GetObject();
    RegisterTween(Sequence()
                      .Append(Move(bowl, bowlSpillTargetPosition->Position(), 0.4f))
                      .Join(Rotate(bowl, bowlSpillTargetPosition->Angles(), 0.4f))
                      .Append(Rotate(bowl, Vec3(0, 0, -30), 0.4f))
                      .Call([this] { Play(bowlPourSFX); })
                      .Join(LocalMoveY(bowlWater, 0, 0.4f))
                      .OnComplete([this] { GrowTree(); }));
    spillObject->Show();
    RegisterTween(ScaleTo(spillObject, 2, 0.4f));
  }

  void GrowTree() {
    seedDragger->GetObject()->Hide();
    ReturnBowlToInitialPosition();
    // The phase changes as the tree starts to grow, but apples and taps wait for the end of the
    // growth, where the limit is lifted and the tap handler is subscribed.
    _phase = StagePhase::BasketPhase;
    tree->Show();
    pitHole->Hide();
    seedSign->Hide();
    Play(treeGrowSFX);
    RegisterTween(ScaleTo(tree, 0.4f, 0.6f).OnComplete([this] {
      _allApplesPlacable = true;
      EnableAppleBasketPhase();
      ShowTreeApplesWithScaleAnimation();
      On(treeToucher->onClick, [this] { OnTreeTouched(); });
    }));
  }

  void ReturnBowlToInitialPosition() {
    const auto bowl = bowlDragger->GetObject();
    RegisterTween(Sequence()
                      .Append(ScaleTo(spillObject, 0, 0.4f))
                      .Append(Rotate(bowl, _bowlInitialRotation, 0.4f))
                      .Append(Move(bowl, _bowlInitialPosition, 0.4f).SetEase(Ease::OutBack)));
  }

  // Apples already in the basket stay where they are, and are not counted again.
  void EnableAppleBasketPhase() {
    for (const auto& apple : apples) {
      if (!apple || apple == _zururApple || IsInSlot(apple)) continue;
      apple->GetObject()->Show();
      apple->Activate();
    }
  }

  void ShowTreeApplesWithScaleAnimation() {
    auto sequence = Sequence();
    for (size_t i = 0; i < treeApples.size() && i < 2; ++i) {
      const auto apple = treeApples[i]->GetObject();
      if (i < treeApplePositions.size()) {
        apple->SetPosition(treeApplePositions[i]->Position());
        apple->SetAngles(treeApplePositions[i]->Angles());
      }
      apple->Show();
      apple->SetScale(0);
      sequence.Call([this] { Play(appleAppearSFX); })
          .Append(ScaleTo(apple, _treeAppleInitialScales[i], 0.4f).SetEase(Ease::OutBack));
    }
    RegisterTween(sequence);
  }

  void OnTreeTouched() {
    if (_phase != StagePhase::BasketPhase) return;
    ++_treeTouchCount;
    Shake(tree, 0.15f, 0.1f, {.vibrato = 10, .randomness = 90, .fadeOut = true});
    // Taps one and two just shake the tree; the third drops apple 0 and the fourth apple 1. Later
    // taps match neither count.
    if (_treeTouchCount == 4 && !_treeApplesFallen[1]) DropTreeApple(1);
    if (_treeTouchCount == 3 && !_treeApplesFallen[0]) DropTreeApple(0);
  }

  void DropTreeApple(size_t i) {
    if (i >= treeApples.size() || i >= treeAppleFallTargets.size()) return;
    const auto apple = treeApples[i];
    // Set when the fall starts, not when it ends. If the fourth tap comes within the first apple's
    // 1.2 s, that apple's landing already finds both flags set and turns the toucher off.
    _treeApplesFallen[i] = true;
    apple->GetObject()->Show();
    Move(apple, treeAppleFallTargets[i]->Position(), 1.2f).SetEase(Ease::InSine);
    Rotate(apple, treeAppleFallTargets[i]->Angles(), 1.2f)
        .SetEase(Ease::InSine)
        .OnComplete([this, apple] {
          apple->Activate();
          if (_treeApplesFallen[0] && _treeApplesFallen[1]) treeToucher->Deactivate();
        });
  }

  void OnAppleIntoBasket(const Ref<Collider>& c) {
    const auto apple = DraggerOf(c);
    const bool isTreeApple = Contains(treeApples, apple);
    if (!Contains(apples, apple) && !isTreeApple) return;
    // An apple that already has its place does not take a second one.
    if (IsInSlot(apple)) return;
    // Comes after the slot test, or a placed apple touching the trigger again could be refused.
    // With two in, a third meets 2 >= 2 and is turned away; once the tree is grown, the same apple
    // passes.
    if (!_allApplesPlacable && (isTreeApple || _preDropPlacements >= PreDropPlacementLimit)) {
      // Two in, and no more apples to be had: the basket waits for the tree.
      if (apple->IsDragging()) Refuse(apple->GetObject());
      return;
    }
    if (_applesPlacedCount > 4) return;
    const int slot = FindNearestFreeSlot(apple->Position());
    if (slot < 0) return;
    if (!_allApplesPlacable) ++_preDropPlacements;
    // The basket is judged when the apple has arrived in its slot, so the last one is seen to
    // settle before the stage ends.
    PlaceInSlot(apple, slot, 2).OnComplete([this] {
      if (!JudgeFullBasketOnce()) return;
      DisableInputs();
      Complete(0.5f);
      _phase = StagePhase::Complete;
    });
  }
};

REGISTER_COMPONENT(Level84Stage3);

}  // namespace pondero
