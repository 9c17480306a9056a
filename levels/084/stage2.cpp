/*
 * Adds a painted apple and a tree to the basket puzzle. Releases of the loose, green and tree
 * apples all go through OnAppleDragEnded, which places an apple or sends it back. Dipping the
 * green apple unmasks it early, and tapping the tree makes its apple fall and become draggable.
 * When five apples have settled, CheckForMistakes unmasks the green one if the water has not,
 * shows the worms and judges what lies in the places.
 */
#include "levels/084/basket_stage.h"

namespace pondero {

// As before, but one red apple is a green one painted: the water washes it off. Four good apples
// lie about; the tree gives the fifth after three taps.
class Level84Stage2 : public Level84LooseApplesStage {
  Ref<Dragger> greenApple, treeApple;
  Ref<Object> greenAppleRedSprite, greenAppleGreenSprite, greenApplePaintObject;
  // Unmasked without a wash, the green apple keeps streaks of the red it was painted with.
  Ref<Object> greenAppleLeftPaint;
  Ref<TriggerEmitter> waterTrigger;
  Ref<Object> waterSnapPosition, redWater, tree, treeAppleFallTarget, treeAppleTransparent;
  Ref<Toucher> treeToucher;
  // The apple as it hangs in the tree, until it falls.
  OptionalRef<Object> treeAppleOnTree;
  Sound greenAppleWaterSFX, treeClickSFX, appleFallSFX;
  FIELDS(Level84LooseApplesStage, greenApple, treeApple, greenAppleRedSprite, greenAppleGreenSprite,
         greenApplePaintObject, greenAppleLeftPaint, waterTrigger, waterSnapPosition, redWater,
         tree, treeAppleFallTarget, treeAppleTransparent, treeToucher, treeAppleOnTree,
         wormAppearSFX, greenAppleWaterSFX, treeClickSFX, appleFallSFX)

  Vec3 _greenAppleInitialPosition;
  int _treeTouchCount = 0;
  bool _treeAppleHasFallen = false, _greenAppleRevealed = false;

  // The green apple and the tree's are kept outside the list of apples, so IndexOf alone would
  // turn them away.
  bool IsAccepted(const Ref<Dragger>& apple) const {
    return apple && (IndexOf(apple) >= 0 || apple == greenApple || apple == treeApple);
  }

  void Unmask() {
    greenAppleRedSprite->Hide();
    greenAppleGreenSprite->Show();
    greenApplePaintObject->Show();
  }

  void Prepare() override {
    PrepareApples();
    _greenAppleInitialPosition = greenApple->Position();
    greenApple->autoResetPositionOnRelease = false;
    treeApple->autoResetPositionOnRelease = false;
    treeApple->Deactivate();
    greenAppleRedSprite->Show();
    greenAppleGreenSprite->Hide();
    greenApplePaintObject->Hide();
    greenAppleLeftPaint->Hide();
    redWater->Hide();
    ClearSlots();
  }

  void Setup() override {
    On(treeToucher->onClick, [this] { OnTreeTouched(); });
    FollowBasket([this](const Ref<Dragger>& apple) { return IsAccepted(apple); });
    On(waterTrigger->onTriggerEnter2D, [this](Ref<Collider> c) { OnGreenAppleEnterWater(c); });
    for (const auto& apple : apples)
      On(apple->onDragEnded, [this, apple] { OnAppleDragEnded(apple); });
    On(greenApple->onDragEnded, [this] { OnAppleDragEnded(greenApple); });
    for (const auto& apple : apples) apple->Activate();
    greenApple->Activate();
  }

  void ResetAppleToInitialPosition(const Ref<Dragger>& apple) {
    if (const int i = IndexOf(apple); i >= 0) {
      SlideBack(apple, _appleInitialPositions[i]);
    } else if (apple == greenApple) {
      SlideBack(apple, _greenAppleInitialPosition);
    }
  }

  void OnAppleDragEnded(const Ref<Dragger>& apple) {
    // PlaceInSlot deactivates an apple as it takes its place, so a further release is ignored here
    // and one apple never fills two places.
    if (IsInSlot(apple) || !apple->IsActive()) return;
    const bool inBasket = IsOverBasket(apple, _applesInBasket);
    if (const int slot = inBasket ? FindNearestFreeSlot(apple->Position()) : -1; slot >= 0) {
      PlaceAppleInSlot(apple, slot);
    } else if (apple != treeApple) {
      // The tree's apple has no starting place to return to: if it does not go in, it stays where
      // it was let go.
      ResetAppleToInitialPosition(apple);
    }
  }

  void PlaceAppleInSlot(const Ref<Dragger>& apple, int slot) {
    if (slot < 0 || IsInSlot(apple)) return;
    if (_slotOccupied[slot]) {
      ResetAppleToInitialPosition(apple);
      return;
    }
    PlaceInSlot(apple, slot, 0).OnComplete([this] {
      if (JudgeFullBasketOnce()) CheckForMistakes();
    });
  }

  void CheckForMistakes() {
    DisableInputs();
    // Never dipped, it shows its green where the paint has cracked, and no paint reaches the tub.
    if (!_greenAppleRevealed) {
      greenAppleRedSprite->Hide();
      greenAppleGreenSprite->Show();
      greenAppleLeftPaint->Show();
    }
    ShowWorms();
    WaitAndDo(1, [this] {
      // The green apple counts as bad even when washed, since the water only shows what it is. One
      // in any of the five places spoils the basket.
      const auto bad = [this](const auto& apple) { return IsWormy(apple) || apple == greenApple; };
      if (std::ranges::any_of(_slotToApple, bad)) {
        Mistake(1, 1);
      } else {
        Complete(0.5f);
      }
    });
  }

  void OnTreeTouched() {
    ++_treeTouchCount;
    Play(treeClickSFX);
    Shake(tree, 0.15f, 0.1f, {.vibrato = 10, .randomness = 90, .fadeOut = true});
    // The third tap makes the count 3 and brings the apple down. Later taps still shake the tree
    // but drop nothing, even during the fall, as the flag is set when it starts.
    if (_treeTouchCount > 2 && !_treeAppleHasFallen) DropTreeApple();
  }

  void DropTreeApple() {
    _treeAppleHasFallen = true;
    if (treeAppleOnTree) treeAppleOnTree->Hide();
    treeApple->GetObject()->Show();
    Play(appleFallSFX);
    Move(treeApple, treeAppleFallTarget->Position(), 1.2f).SetEase(Ease::InSine);
    // Both tweens last 1.2 seconds, so the end of the turn stands for the landing. Only then can
    // the apple be dragged; earlier, the fall would pull it against the hand.
    Rotate(treeApple, treeAppleFallTarget->Angles(), 1.2f).SetEase(Ease::InSine).OnComplete([this] {
      treeAppleTransparent->Show();
      treeApple->Activate();
      On(treeApple->onDragEnded, [this] { OnAppleDragEnded(treeApple); });
    });
  }

  void OnGreenAppleEnterWater(const Ref<Collider>& c) {
    // Only the green apple in the player's hand is washed: sliding back across the water, it
    // passes unchanged.
    if (c->GetObject()->Get<Dragger>() != greenApple || !greenApple->IsDragging()) return;
    Play(greenAppleWaterSFX);
    // The drag ends first, so the hand does not pull against the move into the water.
    greenApple->CancelDrag(false);
    greenApple->autoResetPositionOnRelease = false;
    Unmask();
    Move(greenApple, waterSnapPosition->Position(), 0.3f).SetEase(Ease::OutBack);
    Rotate(greenApple, waterSnapPosition->Angles(), 0.3f).SetEase(Ease::OutBack);
    // Tells CheckForMistakes that the apple is already unmasked, so it gets no streaks of paint.
    _greenAppleRevealed = true;
  }
};

REGISTER_COMPONENT(Level84Stage2);

}  // namespace pondero
