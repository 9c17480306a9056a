/*
 * Decides by a count of zeros whether a falling ball wins. Zeros dragged to the 1 are lined up by
 * MoveZero, and the third makes the number ready. A tap on the doors ends input, swings them open
 * and starts the ball along a fixed path; SuccessCheck reads the result when it comes to rest. The
 * path is the same either way, so only the zeros matter.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The ball always lands in the cup marked 1. The zeros of the other cups, set beside that 1, make
// it 1000 before the little doors are tapped open.
class Level114Stage2 : public Stage {
  static constexpr float kMoveSeconds = 0.2f;

  Sound ballSequenceSFX;
  // BallFall reads entries 0 to 4 in order, so the list needs at least five points: landing,
  // bounce, landing, bounce, rest.
  List<Ref<Object>> ballFallRefs;
  List<Ref<Object>> movedZeroPoses;
  Ref<Object> right1TargetRef, doorLeft, doorRight, doorLeftOpenRef, doorRightOpenRef, ball;
  Ref<TriggerEmitter> right1TE;
  Ref<Toucher> doorToucher;
  float firstFallDuration = 0.35f, firstBounceDuration = 0.25f, secondFallDuration = 0.3f,
        secondBounceDuration = 0.2f, finalFallDuration = 0.25f;
  List<Ref<Toucher>> cups;
  FIELDS(Stage, ballSequenceSFX, ballFallRefs, movedZeroPoses, right1TargetRef, doorLeft, doorRight,
         doorLeftOpenRef, doorRightOpenRef, ball, right1TE, doorToucher, firstFallDuration,
         firstBounceDuration, secondFallDuration, secondBounceDuration, finalFallDuration, cups)

  bool right1000Ready = false, opened = false;
  int movedZeroCounter = 0;
  Tween fallSequence;
  // Zeros already set beside the 1: one that touches it again is not another zero.
  std::vector<Ref<Object>> _movedZeros;

  void Setup() override {
    On(right1TE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_1)) MoveZero(other->GetObject()->Parent());
    });
    On(doorToucher->onClick, [this] { OpenTheDoor(); });
    for (const auto& cup : cups) On(cup->onPress, [cup] { Refuse(cup->GetObject()); });
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>())
      RefuseWhenDroppedInVain(*this, dragger);
  }

  void MoveZero(const Ref<Object>& zero) {
    // The trigger can fire repeatedly for one zero; counted twice, two zeros could pass for three.
    if (!zero || std::ranges::find(_movedZeros, zero) != _movedZeros.end()) return;
    if (movedZeroCounter >= std::ssize(movedZeroPoses)) return;
    _movedZeros.push_back(zero);
    if (const auto dragger = zero->Get<Dragger>()) {
      dragger->Deactivate();
      // A slide home still running would pull against the move to the new place.
      dragger->CancelResetPositionAnimation(false);
    }
    // The 1 itself moves over just once, with the first zero.
    if (movedZeroCounter == 0) Move(right1TE, right1TargetRef, kMoveSeconds);
    Move(zero, movedZeroPoses[movedZeroCounter], kMoveSeconds);
    ++movedZeroCounter;
    // Three zeros make 1 into 10, 100 and then 1000, so movedZeroPoses needs at least three
    // entries.
    if (movedZeroCounter == 3) right1000Ready = true;
  }

  // Opening the doors decides the stage: the ball scores what the big cup's number is as it drops.
  void OpenTheDoor() {
    // A second tap must not restart the fall.
    if (std::exchange(opened, true)) return;
    DisableInputs();
    Rotate(doorLeft, doorLeftOpenRef->Angles(), kMoveSeconds);
    // Both doors turn for the same time, so the end of the right one stands for both.
    Rotate(doorRight, doorRightOpenRef->Angles(), kMoveSeconds).OnComplete([this] { BallFall(); });
  }

  void BallFall() {
    Play(ballSequenceSFX);
    fallSequence.Kill();
    auto fall = Sequence();
    AddMove(fall, ballFallRefs[0]->Position(), firstFallDuration, Ease::InQuad);
    AddMove(fall, ballFallRefs[1]->Position(), firstBounceDuration, Ease::OutQuad);
    AddMove(fall, ballFallRefs[2]->Position(), secondFallDuration, Ease::InQuad);
    AddMove(fall, ballFallRefs[3]->Position(), secondBounceDuration, Ease::OutQuad);
    AddMove(fall, ballFallRefs[4]->Position(), finalFallDuration, Ease::OutBounce);
    fallSequence = fall.OnComplete([this] { SuccessCheck(); });
  }

  // Steady motion in x joined with eased motion in y draws an arc: InQuad speeds up a drop,
  // OutQuad slows a rise.
  void AddMove(const TweenSequence& sequence, Vec3 target, float duration, Ease ease) {
    sequence.Append(MoveX(ball, target.x, duration).SetEase(Ease::Linear))
        .Join(MoveY(ball, target.y, duration).SetEase(ease));
  }

  void SuccessCheck() {
    if (right1000Ready)
      Complete(0.5f);
    else
      Mistake(1, 0.5f);
  }
};

REGISTER_COMPONENT(Level114Stage2);

}  // namespace pondero
