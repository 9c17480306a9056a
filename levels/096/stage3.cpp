/*
 * Moves a rat through a maze one square per button press, with tagged colliders rather than a map
 * telling where it may go. The detector's emitter keeps one blocked flag for each direction, while
 * the rat's own emitter keeps the two jump flags and reports success or a mistake. The Move
 * methods read these flags and either refuse the press or start Step, which holds the buttons
 * locked until the rat rests. Step calls Turn first, and Turn also breaks the cracked wall.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A rat walks the maze a square a tap. Walls stop it, but a cracked one gives way to a step up,
// or down, from the square beside the crack. The cheese on the trap is the trap.
class Level96Stage3 : public Stage {
  Ref<Toucher> topButton, bottomButton, leftButton, rightButton;
  Ref<TriggerEmitter> ratTE, ratDetectorTE;
  Ref<Object> rat, stepLine1, stepLine2, wall1, wall2, wall3;
  float stepDistance = 0;
  float moveDuration = 0.3f;
  Sound moveSwishSFX, wallBreakSFX, ratCheeseSFX;
  FIELDS(Stage, topButton, bottomButton, leftButton, rightButton, ratTE, ratDetectorTE, rat,
         stepLine1, stepLine2, wall1, wall2, wall3, stepDistance, moveDuration, moveSwishSFX,
         wallBreakSFX, ratCheeseSFX)

  bool canJumpTop = false, canJumpBottom = false;
  bool cantLeft = false, cantRight = false, cantTop = false, cantBottom = false;
  bool buttonsDisabled = false;
  Tween moveLeftSequence, moveRightSequence, moveTopSequence, moveBottomSequence;

  enum class Way { Left, Right, Top, Bottom };

  void Prepare() override { CalculateStepDistance(); }

  // The sign matters as well as the size. MoveLeft adds this value to x and MoveTop subtracts it
  // from y, so stepLine1 has to lie left of stepLine2. With the lines at x = -1 and x = 0.5 it is
  // -1.5: left is then -1.5 in x, and up is +1.5 in y.
  void CalculateStepDistance() { stepDistance = stepLine1->Position().x - stepLine2->Position().x; }

  void Setup() override {
    ratDetectorTE->Get<BoxCollider>()->SetEnabled(true);
    On(ratTE->onTriggerEnter2D, [this](Ref<Collider> other) { OnRatEnter(other); });
    On(ratTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_4))
        canJumpTop = false;
      else if (other->HasTag(Tags::CUSTOM_TAG_5))
        canJumpBottom = false;
    });
    On(ratDetectorTE->onTriggerEnter2D, [this](Ref<Collider> other) { SetBlock(other, true); });
    On(ratDetectorTE->onTriggerExit2D, [this](Ref<Collider> other) { SetBlock(other, false); });
    On(leftButton->onClick, [this] { MoveLeft(); });
    On(rightButton->onClick, [this] { MoveRight(); });
    On(topButton->onClick, [this] { MoveTop(); });
    On(bottomButton->onClick, [this] { MoveBottom(); });
  }

 public:
  // For a scene event to bind: running into something that hurts.
  void HitObstacle() { Mistake(0, 0.5f); }

 private:
  void OnRatEnter(const Ref<Collider>& other) {
    if (other->HasTag(Tags::CUSTOM_TAG_4))
      canJumpTop = true;
    else if (other->HasTag(Tags::CUSTOM_TAG_5))
      canJumpBottom = true;
    // Tested whatever the chain above found. Both outcomes come on contact, without waiting for
    // the step to finish.
    if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      Play(ratCheeseSFX);
      Complete(0.5f);
    } else if (other->HasTag(Tags::CUSTOM_TAG_2)) {
      Mistake(0, 0.5f);
    }
  }

  // The collider's tag, not its position, says which way it blocks: 6 stops a step left, 7 right,
  // 8 up and 9 down.
  void SetBlock(const Ref<Collider>& other, bool blocked) {
    if (other->HasTag(Tags::CUSTOM_TAG_6))
      cantLeft = blocked;
    else if (other->HasTag(Tags::CUSTOM_TAG_7))
      cantRight = blocked;
    else if (other->HasTag(Tags::CUSTOM_TAG_8))
      cantTop = blocked;
    else if (other->HasTag(Tags::CUSTOM_TAG_9))
      cantBottom = blocked;
  }

  void MoveLeft() {
    if (buttonsDisabled) return;
    // A refused press starts no step, so the buttons stay live and another way can be tried at
    // once.
    if (cantLeft) return Blocked(leftButton);
    moveLeftSequence = Step(Way::Left, Vec3{stepDistance, 0, 0});
  }
  void MoveRight() {
    if (buttonsDisabled) return;
    if (cantRight) return Blocked(rightButton);
    moveRightSequence = Step(Way::Right, Vec3{-stepDistance, 0, 0});
  }
  void MoveTop() {
    if (buttonsDisabled) return;
    // A wall above stops the rat only while canJumpTop is false. With both flags true the step
    // goes ahead and Turn breaks the wall; steps to the side have no such exception.
    if (cantTop && !canJumpTop) return Blocked(topButton);
    moveTopSequence = Step(Way::Top, Vec3{0, -stepDistance, 0});
  }
  void MoveBottom() {
    if (buttonsDisabled) return;
    if (cantBottom && !canJumpBottom) return Blocked(bottomButton);
    moveBottomSequence = Step(Way::Bottom, Vec3{0, stepDistance, 0});
  }

  // A wall that way: the button wags, and the rat stays.
  static void Blocked(const Ref<Toucher>& button) { Refuse(button->GetObject()); }

  // One step: the rat turns the way it goes and runs in its moving look, then rests.
  Tween Step(Way way, Vec3 offset) {
    Play(moveSwishSFX);
    // The target is measured from where the rat stands at the press. The lock keeps a second step
    // from being measured in mid-square, which would leave the rat off the grid.
    const Vec3 p = rat->Position();
    const bool upOrDown = way == Way::Top || way == Way::Bottom;
    return Sequence()
        .Call([this, way] {
          buttonsDisabled = true;
          Turn(way);
          ReplaceWith(rat->Child(1), rat->Child(0));
        })
        .Append(Move(rat, p + offset, moveDuration))
        .Call([this, upOrDown] {
          // Only a step up or down tilts the rat, so only that step has to level it again.
          if (upOrDown) LocalRotate(rat, Vec3{0, 0, 0}, 0.1f);
          ReplaceWith(rat->Child(0), rat->Child(1));
          buttonsDisabled = false;
        });
  }

  void Turn(Way way) {
    // The tests below need exactly 1 or -1. ScaleX takes 0.1 s, and the default step of 0.3 s
    // keeps the buttons locked until it is done. With moveDuration under 0.1 the scale could still
    // be in between, and the rat would not tilt.
    const float facing = rat->Scale().x;
    switch (way) {
      case Way::Left:
        ScaleX(rat, -1, 0.1f);
        break;
      case Way::Right:
        ScaleX(rat, 1, 0.1f);
        break;
      case Way::Top:
        if (canJumpTop) JumpTop();
        // A mirrored rat has to turn the other way to point its nose up: 90 degrees at scale 1,
        // but 270, the same as -90, at scale -1. Going down swaps the two.
        if (facing == 1) LocalRotate(rat, Vec3{0, 0, 90}, 0.1f);
        if (facing == -1) LocalRotate(rat, Vec3{0, 0, 270}, 0.1f);
        break;
      case Way::Bottom:
        if (canJumpBottom) JumpBottom();
        if (facing == 1) LocalRotate(rat, Vec3{0, 0, 270}, 0.1f);
        if (facing == -1) LocalRotate(rat, Vec3{0, 0, 90}, 0.1f);
        break;
    }
  }

  void JumpTop() {
    Play(wallBreakSFX);
    ReplaceWith(wall1, wall2);
  }
  // The wall passes through three looks: breaking it upwards swaps wall1 for wall2, and breaking
  // it downwards swaps wall2 for wall3.
  void JumpBottom() {
    Play(wallBreakSFX);
    ReplaceWith(wall2, wall3);
  }
};

REGISTER_COMPONENT(Level96Stage3);

}  // namespace pondero
