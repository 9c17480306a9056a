/*
 * Offers two tools for the man's head: the scissors lead to a mistake through Shear, the harrow to
 * completion. HandleHarrow extends the sequence it gets from Stroke with the change of looks and
 * then starts WalkOver, a routine that runs beside the sequence. The eggs are a side gag that
 * affects neither outcome.
 */
#include "levels/005/hair_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Hair made of leaves is combed with a rake.
class Level5Stage3 : public Level5HairStage {
  static constexpr auto kScissors = "CustomTag1", kHarrow = "CustomTag2";
  // kWalkSeconds sets both the length of the walk and the time that HandleHarrow leaves for it, so
  // the two stay in step when it changes.
  static constexpr float kTurnBackSeconds = 0.5f, kWalkSeconds = 2;

  Ref<Character> womanCharacter, birdCharacter;
  Ref<Dragger> scissorsDragger, harrowDragger;
  Ref<Toucher> eggsToucher;
  Ref<Object> scissorsStartPosition, scissorsEndPosition, harrowStartPosition, harrowEndPosition;
  Ref<Object> eggsNormal, eggsBroken, womanFinalDestination, hairPieces;
  Sound birdChirpSFX, scissorCutSFX, eggCrackSFX, hairCombSFX, saxLoveJingleRomanticSFX;
  FIELDS(Level5HairStage, womanCharacter, birdCharacter, scissorsDragger, harrowDragger,
         eggsToucher, scissorsStartPosition, scissorsEndPosition, harrowStartPosition,
         harrowEndPosition, eggsNormal, eggsBroken, womanFinalDestination, hairPieces, birdChirpSFX,
         scissorCutSFX, eggCrackSFX, hairCombSFX, saxLoveJingleRomanticSFX)

  void Prepare() override {
    manCharacter->PlayAnimation("ManShocked");
    womanCharacter->PlayAnimation("GirlHearts");
    birdCharacter->PlayAnimation("BirdMocks");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {scissorsDragger, harrowDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(birdChirpSFX);
    OnDraggedInto(manTriggerEmitter, kScissors, [this] { HandleScissorsToMan(); });
    OnDraggedInto(manTriggerEmitter, kHarrow, [this] { HandleHarrow(); });
    On(eggsToucher->onPress, [this] {
      Play(eggCrackSFX);
      ReplaceWith(eggsNormal, eggsBroken);
    });
    hairPieces->Hide();
    // Shows the whole eggs and hides the broken ones, the reverse of the swap made on a press.
    ReplaceWith(eggsBroken, eggsNormal);
  }

  void HandleScissorsToMan() {
    Play(scissorCutSFX);
    // The slower turn back does not delay the mistake: it starts from a callback in Stroke, so the
    // duration is 2.25 seconds here too.
    Shear(scissorsDragger, {scissorsStartPosition, scissorsEndPosition, 2, kTurnBackSeconds},
          hairPieces);
  }

  void HandleHarrow() {
    Play(hairCombSFX);
    const TweenSequence combing =
        Stroke(harrowDragger, {harrowStartPosition, harrowEndPosition, 2, kTurnBackSeconds});
    combing.Wait(0.25f).Call([this] {
      manCharacter->PlayAnimation("ManCharming");
      birdCharacter->PlayAnimation("BirdSalutes");
    });
    combing.Wait(1).Call([this] { StartRoutine(WalkOver()); });
    // The walk is not part of the sequence, so its time is added by hand. The strokes take 2.25
    // seconds and the waits 0.25 and 1, which makes 3.5; with 2 for the walk, the stage completes
    // at 5.5 seconds, just as she arrives.
    Complete(combing.Duration() + kWalkSeconds);
  }

  Routine WalkOver() {
    Play(saxLoveJingleRomanticSFX);
    womanCharacter->PlayAnimation("GirlHeartWalk");
    // Only x changes, so she keeps her own height whatever that of the destination is. The wait
    // keeps the walking animation on until she gets there.
    co_await MoveX(womanCharacter, womanFinalDestination->Position().x, kWalkSeconds);
    womanCharacter->PlayAnimation("GirlHearts");
  }
};

REGISTER_COMPONENT(Level5Stage3);

}  // namespace pondero
