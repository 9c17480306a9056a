/*
 * Each hand is a Hand record that its ear trigger flips between an at-the-ear look and the look
 * saved in Prepare. The winTriggered flags of the two records are the shared state: entering an
 * ear sets one, leaving it or touching a danger clears it, and the end of either drag tests both.
 * Dangers touched in mid-drag and the spider's walk, begun by the brush, both end in Fail. Prepare
 * has to run before the triggers fire, since they rely on the records it fills.
 */
#include "levels/kit/stage.h"

namespace pondero {

// Both ears itch: a finger in each, and no poking the eyes, the nose or the mouth. The brush in
// the cobweb only wakes the spider, and a fright ends in the same poke.
class Level61Stage2 : public Stage {
  Ref<Dragger> leftHandDragger, rightHandDragger;
  Ref<Object> leftHandTriggerDetector, rightHandTriggerDetector;
  Ref<TriggerEmitter> leftWinTrigger, rightWinTrigger;
  Ref<TriggerEmitter> leftFail1Trigger, leftFail2Trigger, leftFail3Trigger;
  Ref<TriggerEmitter> rightFail1Trigger, rightFail2Trigger, rightFail3Trigger;
  Ref<Dragger> brushDragger;
  Ref<TriggerEmitter> brushTrigger;
  Ref<Object> spiderObject, spiderTargetLocation;
  float spiderMovementSpeed = 2;
  AnimationCurve spiderMovementCurve{Ease::Linear};
  List<Ref<Object>> leftHandWinCloseObjects, rightHandWinCloseObjects, rightHandLoseCloseObjects;
  List<Ref<Sprite>> leftHandSpriteRenderers, rightHandSpriteRenderers;
  List<Picture> leftHandWinSprites, rightHandWinSprites;
  List<Ref<Object>> realLoseOpenObjects;
  // His arms, shown once both fingers are in his ears, so that the hands are his.
  List<Ref<Object>> realWinOpenObjects;
  List<Ref<Sprite>> realWinSpriteRenderers, realLoseSpriteRenderers;
  List<Picture> realWinSprites, realLoseSprites;
  Sound stageStartSFX, spiderPanicSFX, fingerDeepHitSFX, fingerDeepCrySFX, fingersWinSFX;
  FIELDS(Stage, leftHandDragger, rightHandDragger, leftHandTriggerDetector,
         rightHandTriggerDetector, leftWinTrigger, rightWinTrigger, leftFail1Trigger,
         leftFail2Trigger, leftFail3Trigger, rightFail1Trigger, rightFail2Trigger,
         rightFail3Trigger, brushDragger, brushTrigger, spiderObject, spiderTargetLocation,
         spiderMovementSpeed, spiderMovementCurve, leftHandWinCloseObjects,
         rightHandWinCloseObjects, rightHandLoseCloseObjects, leftHandSpriteRenderers,
         rightHandSpriteRenderers, leftHandWinSprites, rightHandWinSprites, realLoseOpenObjects,
         realWinSpriteRenderers, realLoseSpriteRenderers, realWinSprites, realLoseSprites,
         realWinOpenObjects, stageStartSFX, spiderPanicSFX, fingerDeepHitSFX, fingerDeepCrySFX,
         fingersWinSFX)

  // What one hand changes when it reaches its ear, and what it was before.
  struct Hand {
    Ref<Dragger> dragger;
    Ref<Object> detector;
    List<Ref<Object>> closeObjects;
    List<Ref<Sprite>> renderers;
    List<Picture> winSprites;
    // With 2 win objects and 3 lose objects on the right hand, closeObjects holds 5 and this is 2:
    // the ear hides indices 0 and 1, while Revert restores all 5. The win objects must therefore
    // come first in the list.
    size_t winCloseCount = 0;  // the first of closeObjects hide at the ear; the rest only revert
    std::vector<bool> initialStates;
    std::vector<Picture> initialSprites;
    // True only while the hand is at its ear, not once it has been there.
    bool winTriggered = false;
  };
  Hand _left, _right;
  bool _spiderMoving = false;
  RoutineHandle _spiderMovementRoutine;

  void Prepare() override {
    // Filled by position, so the values must follow the order of the fields in Hand; initialStates
    // and initialSprites stay empty here and are filled in the loop below.
    _left = {leftHandDragger,         leftHandTriggerDetector, leftHandWinCloseObjects,
             leftHandSpriteRenderers, leftHandWinSprites,      leftHandWinCloseObjects.size()};
    List<Ref<Object>> rightClose = rightHandWinCloseObjects;
    for (const auto& object : rightHandLoseCloseObjects) rightClose.push_back(object);
    _right = {rightHandDragger,         rightHandTriggerDetector, rightClose,
              rightHandSpriteRenderers, rightHandWinSprites,      rightHandWinCloseObjects.size()};
    // Goes by pointer so that the members themselves are filled, not copies. The saved states and
    // images are pushed in list order, because Revert matches them to their owners by index.
    for (Hand* hand : {&_left, &_right}) {
      for (const auto& object : hand->closeObjects)
        hand->initialStates.push_back(object->IsActiveSelf());
      for (const auto& renderer : hand->renderers) hand->initialSprites.push_back(renderer->image);
    }
  }

  void Setup() override {
    Play(stageStartSFX);
    // The win is tested when a drag ends, not on entering the ear, so a finger that only passes
    // through does not count. Either hand may be the last one let go.
    On(leftHandDragger->onDragEnded, [this] { CheckWin(); });
    On(rightHandDragger->onDragEnded, [this] { CheckWin(); });
    for (Hand* hand : {&_left, &_right}) {
      const auto& win = hand == &_left ? leftWinTrigger : rightWinTrigger;
      // The handler keeps a pointer to _left or _right, which are members, so it stays good after
      // the loop variable is gone.
      On(win->onTriggerEnter2D, [hand](Ref<Collider> other) {
        if (!Belongs(other, *hand)) return;
        hand->winTriggered = true;
        for (size_t i = 0; i < hand->winCloseCount; ++i) hand->closeObjects[i]->Hide();
        PutSprites(hand->renderers, hand->winSprites);
      });
      On(win->onTriggerExit2D, [hand](Ref<Collider> other) {
        if (!Belongs(other, *hand)) return;
        hand->winTriggered = false;
        Revert(*hand);
      });
    }
    for (const auto& danger : {leftFail1Trigger, leftFail2Trigger, leftFail3Trigger})
      OnDanger(danger, _left);
    for (const auto& danger : {rightFail1Trigger, rightFail2Trigger, rightFail3Trigger})
      OnDanger(danger, _right);
    On(brushTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != brushDragger->GetObject() || !brushDragger->IsDragging()) return;
      if (_spiderMoving) return;
      // The walk lasts many frames, so input is shut off at its start rather than in Fail at its
      // end.
      DisableInputs();
      _spiderMoving = true;
      _spiderMovementRoutine.Stop();
      _spiderMovementRoutine = StartRoutine(MoveSpider());
    });
  }

  static bool Belongs(const Ref<Collider>& other, const Hand& hand) {
    return other->IsInside(hand.detector);
  }

  static void PutSprites(const List<Ref<Sprite>>& renderers, const List<Picture>& sprites) {
    // Stops at the shorter list: with 3 renderers and 2 pictures, the third renderer keeps the
    // image it has.
    for (size_t i = 0; i < std::min(renderers.size(), sprites.size()); ++i)
      renderers[i]->image = sprites[i];
  }

  static void Revert(Hand& hand) {
    for (size_t i = 0; i < std::min(hand.closeObjects.size(), hand.initialStates.size()); ++i)
      hand.closeObjects[i]->SetActive(hand.initialStates[i]);
    for (size_t i = 0; i < std::min(hand.renderers.size(), hand.initialSprites.size()); ++i)
      hand.renderers[i]->image = hand.initialSprites[i];
  }

  void OnDanger(const Ref<TriggerEmitter>& danger, Hand& hand) {
    // The hand is held by reference and used long after this call returns, so pass a member such
    // as _left, not a local Hand.
    On(danger->onTriggerEnter2D, [this, &hand](Ref<Collider> other) {
      if (!Belongs(other, hand) || !hand.dragger->IsDragging()) return;
      // The ear look is undone before Fail puts up the losing pictures; in the other order, Revert
      // could overwrite them wherever both lists name the same object.
      hand.winTriggered = false;
      Revert(hand);
      Fail();
    });
  }

  void CheckWin() {
    if (!_left.winTriggered || !_right.winTriggered) return;
    Play(fingersWinSFX);
    PutSprites(realWinSpriteRenderers, realWinSprites);
    for (const auto& arm : realWinOpenObjects) arm->Show();
    Complete(0.5f);
  }

  Routine MoveSpider() {
    const Vec3 start = spiderObject->Position(), end = spiderTargetLocation->Position();
    // Speed is in world units per second: a distance of 6 at speed 2 takes 3 seconds, and after
    // 1.5 of them a linear curve puts the spider halfway. If start and end coincide, the duration
    // is 0 and the loop, with its division, is skipped.
    const float duration = (end - start).Length() / spiderMovementSpeed;
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
      // The clamp holds back a curve that overshoots, so the spider stays between its two points.
      const float progress = Clamp(spiderMovementCurve.Evaluate(elapsed / duration), 0.f, 1.f);
      spiderObject->SetPosition(start + (end - start) * progress);
      co_await NextFrame();
    }
    // The loop ends without drawing progress 1, so the last step to the target is made here.
    spiderObject->SetPosition(end);
    _spiderMoving = false;
    Play(spiderPanicSFX);
    Fail();
  }

  // Shared by the poke and the spider, so both report the same mistake number, 2.
  void Fail() {
    Play(fingerDeepHitSFX);
    Play(fingerDeepCrySFX);
    for (const auto& object : realLoseOpenObjects) object->Show();
    PutSprites(realLoseSpriteRenderers, realLoseSprites);
    Mistake(2, 1.5f);
  }
};

REGISTER_COMPONENT(Level61Stage2);

}  // namespace pondero
