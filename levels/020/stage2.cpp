/*
 * Runs a stage where a crying baby washes a woman and a crab then cuts her hair. Taking the bottle
 * makes the baby cry; laying it on the sand lets him be dragged to her, and WashWoman sets
 * _isWomanCleaned. A press on the shell brings out the crab, and that flag decides whether his
 * touch starts the winning haircut or CrabDead. Bottle and crab undo their part through
 * onPositionReset, which leads to CalmBaby and HideCrab.
 */
#include "engine/render/sorting.h"
#include "levels/kit/gags.h"

namespace pondero {

// A crying baby is a shower, and a crab is a hairdresser, though only for the washed.
class Level20Stage2 : public Stage {
  // The crab is met under two tags: kCrab on the woman's body starts the haircut or the mistake,
  // kClaw on the small triggers in her hair drops one piece at a time.
  static constexpr auto kBaby = "CustomTag1", kClaw = "CustomTag2", kCrab = "CustomTag3";

  Ref<Character> woman, baby, crab;
  Ref<TriggerEmitter> womanBodyTrigger;
  Ref<Dragger> babyDragger, poisonDragger, bottleDragger, crabDragger;
  Ref<Toucher> seashellToucher, womanToucher;
  Ref<Object> wish, babyTears, crabDeadFace, crabStartRef, crabGroundPositionRef, hairPieceParent,
      hairPieceTargetParent, crabHeadStart, crabHeadLeft, crabHeadRight;
  Ref<Sprite> poisonSpilled;
  List<Ref<Sprite>> womanDirts;
  Ref<BoxCollider> babyBottleAreaCollider;
  Picture emptyShellSprite, _shellWithEyes;
  Sound fliesBuzzBeeSFX, cartoonTiptoeWalkSFX, babyScreamSFX, acidMeltGloopSFX, waterSpillFillSFX,
      scissorCutSFX, womanTiredExhaleSFX;
  FIELDS(Stage, woman, baby, crab, womanBodyTrigger, babyDragger, poisonDragger, bottleDragger,
         crabDragger, seashellToucher, womanToucher, wish, babyTears, crabDeadFace, crabStartRef,
         crabGroundPositionRef, hairPieceParent, hairPieceTargetParent, crabHeadStart, crabHeadLeft,
         crabHeadRight, poisonSpilled, womanDirts, babyBottleAreaCollider, emptyShellSprite,
         fliesBuzzBeeSFX, cartoonTiptoeWalkSFX, babyScreamSFX, acidMeltGloopSFX, waterSpillFillSFX,
         scissorCutSFX, womanTiredExhaleSFX)

  bool _isWomanCleaned = false, _isCrabMoved = false, _isHairCutting = false;

  void Prepare() override {
    woman->PlayAnimation("WomanIdleFlies");
    baby->PlayAnimation("BabyDrinking");
    crab->PlayAnimation("CrabIdle");
    // Just the sprites go dark, not the objects, because the trigger that ListenToHair waits on is
    // a child of the piece and must still feel the claw.
    for (auto piece : hairPieceParent->Children()) piece->Get<Sprite>()->SetEnabled(false);
  }

  void Setup() override {
    Play(fliesBuzzBeeSFX);
    On(bottleDragger->onDragStarted, [this] { UpsetBaby(); });
    On(bottleDragger->onDragEnded, [this] { PutBottleDown(); });
    On(bottleDragger->onPositionReset, [this] { CalmBaby(); });
    On(poisonDragger->Get<Snapper>()->onSnapped, [this] { WomanMelts(); });
    On(seashellToucher->onPress, [this] { CallCrab(); });
    // Tapped, she only sighs: it takes water and scissors, not a pat.
    StirWhenPressed(
        *this, womanToucher, womanTiredExhaleSFX,
        [this] { return Shake(woman, 0.35f, {0.04f, 0}, {.vibrato = 20}); },
        [this] { return !_isHairCutting; });
    On(crabDragger->onDragEnded, [this] { SetOrder(crab, 0); });
    On(crabDragger->onPositionReset, [this] { HideCrab(); });
    OnEnter(womanBodyTrigger, kBaby, [this] { WashWoman(); });
    OnEnter(womanBodyTrigger, kCrab, [this] {
      if (IsPlaying()) _isWomanCleaned ? MoveCrabWhenWomanIsCleaned() : CrabDead();
    });
    for (auto piece : hairPieceParent->Children()) ListenToHair(piece);
    // Keep the picture before HideCrab runs below, since HideCrab puts _shellWithEyes back on the
    // shell and would otherwise write an empty picture.
    _shellWithEyes = seashellToucher->Get<Sprite>()->image;
    CalmBaby();
    HideCrab();
  }

  static void SetOrder(const Ref<Object>& object, int order) {
    object->Get<SortingGroup>()->order = order;
  }

  void LetBabyBeCarried(bool carried) {
    baby->Get<BoxCollider>()->SetEnabled(carried);
    carried ? babyDragger->Activate() : babyDragger->Deactivate();
  }

  void UpsetBaby() {
    // The tears double as the flag for crying, so lifting the bottle again from the sand restarts
    // neither the scream nor the animation.
    if (babyTears->IsActiveSelf()) return;
    Play(babyScreamSFX);
    baby->PlayAnimation("BabyCrying");
    babyTears->Show();
  }

  void CalmBaby() {
    baby->PlayAnimation("BabyDrinking");
    babyTears->Hide();
    LetBabyBeCarried(false);
  }

  void PutBottleDown() {
    // Put down anywhere but on the sand beside him, the bottle wags and goes back to the baby.
    if (!babyBottleAreaCollider->OverlapPoint(bottleDragger->Position())) {
      Refuse(bottleDragger);
      // No CalmBaby here: he cries on while the bottle slides, and onPositionReset calms him once
      // it is back.
      return bottleDragger->ResetPosition();
    }
    SetOrder(bottleDragger, 1);
    LetBabyBeCarried(true);
  }

  void WashWoman() {
    if (std::exchange(_isWomanCleaned, true)) return;
    Play(waterSpillFillSFX);
    woman->PlayAnimation("WomanSurprised");
    // Showered at last.
    wish->Hide();
    for (auto dirt : womanDirts) Fade(dirt, 0, 1);
  }

  void CallCrab() {
    // Further presses do nothing while he is out; HideCrab clears the flag, so he can be called
    // again after he has gone home.
    if (std::exchange(_isCrabMoved, true)) return;
    Play(cartoonTiptoeWalkSFX);
    crab->Show();
    seashellToucher->Get<Sprite>()->image = emptyShellSprite;  // the eyes in the dark were his
    crab->PlayAnimation("CrabWalks");
    crabDragger->Deactivate();
    crab->SetPosition(crabStartRef->Position());
    Move(crab, crabGroundPositionRef, 1).OnComplete([this] {
      crab->PlayAnimation("CrabIdle");
      crabDragger->Activate();
    });
  }

  // Back in the shell, his eyes show in its dark again.
  void HideCrab() {
    crabDragger->Deactivate();
    crab->Hide();
    seashellToucher->Get<Sprite>()->image = _shellWithEyes;
    _isCrabMoved = false;
  }

  void CrabDead() {
    crabDragger->CancelDrag();
    crabDeadFace->Show();
    // Both hops are measured from this one spot, so the second ends below it, not back on it: from
    // (0, 0) he goes to (-0.3, 0.4) and then to (-0.3, -0.4).
    const Vec3 here = crab->Position();
    Sequence()
        .Append(Move(crab, here + Vec3(-0.3f, 0.4f, 0), 0.2f).SetEase(Ease::InOutSine))
        .Append(Move(crab, here + Vec3(-0.3f, -0.4f, 0), 0.2f).SetEase(Ease::InOutSine));
    Mistake(0);
  }

  void WomanMelts() {
    poisonSpilled->SetAlpha(0);
    const Tween pour = Sequence()
                           .Append(Rotate(poisonDragger, 105, 0.75f))
                           .Call([this] {
                             Play(acidMeltGloopSFX);
                             poisonSpilled->Show();
                           })
                           .Append(Fade(poisonSpilled, 1, 0.5f))
                           .Call([this] {
                             woman->PlayAnimation("WomanMelts");
                             for (auto dirt : womanDirts) dirt->Hide();
                           })
                           .Append(Fade(poisonSpilled, 0, 0.25f))
                           .Call([this] { poisonSpilled->Hide(); })
                           .Wait(1)
                           .Append(Rotate(poisonDragger, 0, 0.25f))
                           .Call([this] { poisonDragger->ResetPosition(); });
    // The length is summed by the sequence itself: 0.75 + 0.5 + 0.25 + 1 + 0.25 = 2.75 seconds, so
    // a changed step carries over to the mistake.
    Mistake(0, pour.Duration());
  }

  void MoveCrabWhenWomanIsCleaned() {
    crabDragger->CancelDrag();
    // A slide home, if one has begun, would pull the crab away from the haircut's own moves.
    crabDragger->CancelResetPositionAnimation();
    SetOrder(crab, 50);
    woman->PlayAnimation("WomanSurprised");
    crab->PlayAnimation("CrabCuts");
    const Tween haircut = Sequence()
                              .Append(LocalMove(crab, crabHeadStart->LocalPosition(), 0.5f))
                              .Append(LocalMove(crab, crabHeadRight->LocalPosition(), 0.3f))
                              .Append(LocalMove(crab, crabHeadLeft->LocalPosition(), 0.6f)
                                          .SetEase(Ease::InOutSine)
                                          .SetLoops(3, LoopType::Yoyo))
                              .Call([this] {
                                crab->PlayAnimation("CrabWalks");
                                crabDragger->ResetPosition();
                                SetOrder(crab, 0);
                                _isHairCutting = false;
                              })
                              .CallAt(0.75f,
                                      [this] {
                                        Play(scissorCutSFX);
                                        // Set 0.05 seconds before the first two moves end (0.5 +
                                        // 0.3 = 0.8): from here the claw counts, so a touch
                                        // earlier on the way up cuts nothing, and her sigh is off
                                        // until the flag clears.
                                        _isHairCutting = true;
                                      })
                              .CallAt(1.65f, [this] { woman->PlayAnimation("WomanIdle2"); });
    Complete(haircut.Duration());
    // Her wash done, the baby has his bottle back and stops crying.
    SetOrder(bottleDragger, 4);
    bottleDragger->ResetPosition(false);
    CalmBaby();
  }

  // Every other piece needs a second snip.
  void ListenToHair(const Ref<Object>& piece) {
    const auto trigger = piece->Child(0)->Get<TriggerEmitter>();
    // The resting place is found by sibling index, so hairPieceTargetParent needs a child for each
    // piece, in the same order.
    const auto floor = hairPieceTargetParent->Child(piece->SiblingIndex());
    OnEnter(trigger, kClaw, [=, this, hairLock = piece->SiblingIndex() % 2 == 0]() mutable {
      // Order matters in this test: outside the haircut the lock is not spent. Piece 0 starts
      // locked, so its first touch during the cut only clears the lock and the second drops it;
      // piece 1 drops at the first.
      if (!_isHairCutting || std::exchange(hairLock, false)) return;
      trigger->Deactivate();
      piece->Get<Sprite>()->SetEnabled(true);
      LocalMove(piece, floor->Position(), 1).SetEase(Ease::InOutSine);
      Rotate(piece, floor, 1);
    });
  }
};

REGISTER_COMPONENT(Level20Stage2);

}  // namespace pondero
