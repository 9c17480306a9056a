/*
 * Ties three draggable props to their outcomes: the scissors and the hat end in mistakes, while
 * the worm, once snapped into place, completes the stage. As long as the worm is being dragged,
 * its events steer the bird and the woman's mood; the snap then hands both over to HandleBird. The
 * scissors go through Stroke and Shear of the base class, so their mistakes are timed by the
 * length of the strokes.
 */
#include "levels/005/hair_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The bird follows the worm anywhere, even into the hair of the woman who laughs at him.
class Level5Stage2 : public Level5HairStage {
  static constexpr auto kScissors = "CustomTag1";

  Ref<Character> womanCharacter, birdCharacter;
  Ref<TriggerEmitter> womanTriggerEmitter;
  Ref<Dragger> hatDragger, scissorsDragger, wormDragger;
  Ref<Snapper> hatSnapper;
  Ref<Object> hairPieces, birdRef, birdHeadPoint;
  Ref<Object> scissorsManHeadStart, scissorsManHeadEnd, scissorsWomanHeadStart,
      scissorsWomanHeadEnd;
  Sound maleHappyLaughMockSFX, happyWomanLaughSFX, popSFX, scissorCutSFX, birdChirpSFX;
  Sound womanScreamSFX;
  FIELDS(Level5HairStage, womanCharacter, birdCharacter, womanTriggerEmitter, hatDragger,
         scissorsDragger, wormDragger, hatSnapper, hairPieces, birdRef, birdHeadPoint,
         scissorsManHeadStart, scissorsManHeadEnd, scissorsWomanHeadStart, scissorsWomanHeadEnd,
         maleHappyLaughMockSFX, happyWomanLaughSFX, popSFX, scissorCutSFX, birdChirpSFX,
         womanScreamSFX)

  void Prepare() override {
    manCharacter->PlayAnimation("ManShocked");
    womanCharacter->PlayAnimation("GirlIdle");
    birdCharacter->PlayAnimation("BirdIdle");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {hatDragger, scissorsDragger, wormDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(happyWomanLaughSFX);
    OnDraggedInto(manTriggerEmitter, kScissors, [this] { HandleScissorsToMan(); });
    OnDraggedInto(womanTriggerEmitter, kScissors, [this] { HandleScissorsToWoman(); });
    On(hatSnapper->onSnapped, [this] { StartRoutine(HandleHat()); });
    On(wormDragger->Get<Snapper>()->onSnapped, [this] { StartRoutine(HandleBird()); });
    LetTheBirdChaseTheWorm();
    hairPieces->Hide();
  }

  void LetTheBirdChaseTheWorm() {
    On(wormDragger->onDragStarted, [this] {
      Play(birdChirpSFX);
      womanCharacter->PlayAnimation("GirlNervous");
      birdCharacter->PlayAnimation("BirdFlies");
    });
    On(wormDragger->onDrag, [this] {
      // The bird is flipped when the worm is to its left or exactly level with it: worm at x 1 and
      // bird at x 2 gives true, worm at x 3 gives false.
      birdCharacter->flipX = wormDragger->Position().x <= birdCharacter->Position().x;
      FlyTo(wormDragger);
    });
    On(wormDragger->onDragEnded, [this] {
      FlyTo(birdRef);
      womanCharacter->PlayAnimation("GirlIdle");
    });
    On(wormDragger->onPositionReset, [this] {
      birdCharacter->flipX = true;
      birdCharacter->PlayAnimation("BirdIdle");
    });
  }

  void FlyTo(const Ref<Object>& place) {
    // Drag events arrive while an earlier flight is still under way. Without this, the old moves
    // would go on pulling the bird towards places the worm has already left.
    KillTweens(birdCharacter);
    Move(birdCharacter, place, 0.5f);
  }

  void HandleScissorsToMan() {
    Play(scissorCutSFX);
    // Only the two poses are given, so count and turnBackSeconds keep their defaults of 2 and
    // 0.25.
    Shear(scissorsDragger, {scissorsManHeadStart, scissorsManHeadEnd}, hairPieces);
  }

  void HandleScissorsToWoman() {
    const TweenSequence cut =
        Stroke(scissorsDragger, {scissorsWomanHeadStart, scissorsWomanHeadEnd});
    // Added after Stroke's own last step, so she cries once the strokes are done and the scissors
    // have been sent home.
    cut.Call([this] { womanCharacter->PlayAnimation("GirlCries"); });
    Mistake(2, cut.Duration());
  }

  Routine HandleHat() {
    Play(popSFX);
    Mistake(0, 0.5f);
    co_await Delay(0.5f);
    // Awaited, so that the reset does not move the hat while it is still shaking.
    co_await Shake(hatDragger, 1, 0.1f);
    hatDragger->ResetPosition();
  }

  // The worm in her hair brings the bird down on it: no scissors or hat may come first.
  Routine HandleBird() {
    DisableInputs();
    birdCharacter->flipX = false;
    // As a child of the worm, the bird is carried along by whatever moves the worm from here on.
    birdCharacter->SetParent(wormDragger);
    FlyTo(birdHeadPoint);
    // Matches the half second that FlyTo takes, so the pecking starts on arrival.
    co_await Delay(0.5f);
    birdCharacter->PlayAnimation("BirdPecks");
    womanCharacter->PlayAnimation("GirlCries2");
    // Counted from here, the 3.5 seconds cover the 2 second wait below and the first 1.5 seconds
    // of her 2 second run.
    Complete(3.5f);
    co_await Delay(2);
    Play(womanScreamSFX);
    Play(maleHappyLaughMockSFX);
    manCharacter->PlayAnimation("ManHappy");
    // By scale, so that the worm and the bird on her head turn round with her.
    const Vec3 scale = womanCharacter->Scale();
    womanCharacter->SetScale(scale.WithX(-scale.x));
    womanCharacter->PlayAnimation("GirlCries2Run");
    MoveX(womanCharacter, 4, 2);
  }
};

REGISTER_COMPONENT(Level5Stage2);

}  // namespace pondero
