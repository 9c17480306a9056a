/*
 * Leads the player through a chain of steps under a single countdown: drag the sandwich to its
 * trigger, tap it open, drag the mouse to the bull. Input for a later step stays shut until the
 * coroutine of the step before opens it, and the flags keep a step from running twice. Setup
 * starts the count, and drags do not pause it; the mouse's arrival stops it and leads to Complete.
 * If it runs out first, the crowd walks off and the stage ends in Mistake.
 */
#include "levels/089/patience.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The crowd is bored and about to leave. The man's sandwich hides cheese, and a mouse with it:
// brought to the bull, the mouse makes the mighty bull jump for fright, and the crowd roars.
class Level89Stage3 : public Stage {
  static constexpr auto MATADOR_SITTING_ANIM_STATE = "MatadorSitting",
                        MATADOR_SITTING_SAD_ANIM_STATE = "MatadorSittingSad",
                        MATADOR_JUMPING_ANIM_STATE = "MatadorJumping",
                        BULL_IDLE_ANIM_STATE = "BullIdle2", BULL_JUMP_ANIM_STATE = "BullJump",
                        BULL_SCARED_ANIM_STATE = "BullScared", MAN_IDLE_ANIM_STATE = "ManIdle",
                        MAN_EATING_ANIM_STATE = "ManEating", MAN_HAPPY_ANIM_STATE = "ManHappy2",
                        MAN_LEAVE_ANIM_STATE = "ManWalk", MAN2_IDLE_ANIM_STATE = "Man2SadIdle",
                        MAN2_HAPPY_ANIM_STATE = "Man2Happy", MAN2_LEAVE_ANIM_STATE = "Man2Walk",
                        MAN3_IDLE_ANIM_STATE = "Man3Idle", MAN3_HAPPY_ANIM_STATE = "Man3Happy2",
                        MAN3_LEAVE_ANIM_STATE = "Man3Walk", BOY_IDLE_ANIM_STATE = "BoySadIdle",
                        BOY_HAPPY_ANIM_STATE = "BoyHappy", BOY_LEAVE_ANIM_STATE = "BoyWalk";
  // Covers the whole chain, fixed waits included: 0.6 seconds for the sandwich to settle and 1.5
  // for the mouse to come out leave the player 7.9 of the 10.
  static constexpr float kPatience = 10;

  Ref<Character> matadorAnimatorController, bullAnimatorController, manAnimatorController,
      man2AnimatorController, man3AnimatorController, boyAnimatorController;
  Ref<Object> man, man2, man3, boy, manArm, sandwich, breadTop, mouse, mouseJump;
  Ref<Dragger> sandwichDragger, mouseDragger;
  Ref<Toucher> sandwichToucher;
  Ref<TriggerEmitter> sandwichTriggerEmitter, mouseTriggerEmitter;
  Sound crowdDisappointedSFX, cheeseRevealSFX, mouseSqueakSFX, bullScaredSFX, crowdCheerSFX;
  FIELDS(Stage, matadorAnimatorController, bullAnimatorController, manAnimatorController,
         man2AnimatorController, man3AnimatorController, boyAnimatorController, man, man2, man3,
         boy, manArm, sandwich, breadTop, mouse, mouseJump, sandwichDragger, mouseDragger,
         sandwichToucher, sandwichTriggerEmitter, mouseTriggerEmitter, crowdDisappointedSFX,
         cheeseRevealSFX, mouseSqueakSFX, bullScaredSFX, crowdCheerSFX, mouseTail)

  // The tail that pokes out of the sandwich: the only sign, before it opens, of who is inside.
  Ref<Object> mouseTail;

  // The first three rise in this order as the player gets on. Each is set before its coroutine
  // starts, so a second trigger or tap during the animation finds it already up.
  bool _isSandwichPlaced = false, _isCheeseRevealed = false, _isMousePlaced = false,
       _isMistakeTriggered = false;
  RoutineHandle _timerCoroutine;

  void Prepare() override {
    matadorAnimatorController->PlayAnimation(MATADOR_SITTING_ANIM_STATE);
    bullAnimatorController->PlayAnimation(BULL_IDLE_ANIM_STATE);
    manAnimatorController->PlayAnimation(MAN_EATING_ANIM_STATE, {}, 0.7f);
    man2AnimatorController->PlayAnimation(MAN2_IDLE_ANIM_STATE);
    man3AnimatorController->PlayAnimation(MAN3_IDLE_ANIM_STATE);
    boyAnimatorController->PlayAnimation(BOY_IDLE_ANIM_STATE);
    mouse->Hide();
    // Tapping and mouse dragging start shut: SandwichPlacedCoroutine opens the first,
    // RevealCheeseCoroutine the second.
    sandwichToucher->Deactivate();
    mouseDragger->Deactivate();
  }

  void Setup() override {
    _isSandwichPlaced = _isCheeseRevealed = _isMousePlaced = _isMistakeTriggered = false;
    On(sandwichDragger->onDragStarted, [this] { OnSandwichDragStarted(); });
    On(sandwichDragger->onDragEnded, [this] { OnSandwichDragEnded(); });
    // Back in his hand, his sandwich is at his mouth again, as it was before it was taken.
    On(sandwichDragger->onPositionReset, [this] {
      // A sandwich can touch the plate while sliding home, or the crowd can give up meanwhile;
      // eating again would then be wrong, and in the second case could replace his walk.
      if (!_isSandwichPlaced && !_isMistakeTriggered)
        manAnimatorController->PlayAnimation(MAN_EATING_ANIM_STATE, {}, 0.7f);
    });
    On(sandwichToucher->onClick, [this] { OnSandwichClicked(); });
    On(sandwichTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSandwichTriggered(other); });
    On(mouseTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnMouseTriggered(other); });
    _timerCoroutine = StartRoutine(AudienceWaitTimerCoroutine());
    // Let go anywhere but on the plate or at the bull, these wag on their way back.
    RefuseWhenDroppedInVain(*this, sandwichDragger);
    RefuseWhenDroppedInVain(*this, mouseDragger);
  }

  Routine AudienceWaitTimerCoroutine() {
    // Neither the placed sandwich nor the revealed cheese settles the stage; until the mouse has
    // reached the bull, the crowd may still leave.
    return Level89Patience(
        kPatience, [this] { return _isMousePlaced || _isMistakeTriggered; },
        [this] {
          _isMistakeTriggered = true;
          StartRoutine(AudienceLeavesCoroutine());
        });
  }

  void OnSandwichDragStarted() {
    manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    // Taken out of the arm and hung under the stage's own object, so that the arm's movements no
    // longer carry it along.
    sandwichDragger->SetParent(GetObject());
  }

  void OnSandwichDragEnded() {
    // A placed sandwich must stay where it is; without this return, letting go would hang it on
    // the arm again and pull it off the plate.
    if (_isSandwichPlaced) return;
    sandwichDragger->SetParent(manArm);
    sandwichDragger->ResetPosition(true, true);
  }

  void OnSandwichTriggered(const Ref<Collider>& other) {
    if (_isSandwichPlaced || _isMistakeTriggered) return;
    // Other colliders pass through this trigger without effect, the mouse's included.
    if (other != sandwichDragger->Get<Collider>()) return;
    _isSandwichPlaced = true;
    StartRoutine(SandwichPlacedCoroutine());
  }

  Routine SandwichPlacedCoroutine() {
    sandwichDragger->Deactivate();
    LocalMove(sandwich, sandwichTriggerEmitter->Position(), 0.5f).SetEase(Ease::OutQuad);
    Rotate(sandwich, Vec3{}, 0.1f);
    // A little longer than the 0.5-second slide, so the sandwich is at rest before it can be
    // tapped.
    co_await Delay(0.6f);
    sandwichToucher->Activate();
  }

  void OnSandwichClicked() {
    if (!_isSandwichPlaced || _isCheeseRevealed) return;
    _isCheeseRevealed = true;
    StartRoutine(RevealCheeseCoroutine());
  }

  Routine RevealCheeseCoroutine() {
    sandwichToucher->Deactivate();
    Play(cheeseRevealSFX);
    // The tail may be left unset in the scene, hence the test; the sandwich opens just the same
    // without it.
    if (mouseTail) mouseTail->Hide();
    LocalJump(breadTop, breadTop->Position() + Vec3{-1, 2, 0}, 2, 1, 0.5f).SetEase(Ease::OutQuad);
    Rotate(breadTop, Vec3{0, 0, -180}, 0.5f, Turn::Beyond360).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);
    // The leap is played by an object of its own, while the real mouse waits, hidden, at the
    // landing point. After the one-second jump the two are swapped, and the mouse can be dragged
    // from there. With the tap at 6 seconds it is ready at 7.5, which leaves 2.5 to reach the
    // bull.
    LocalJump(mouseJump, mouse->Position(), 2, 1, 1).SetEase(Ease::OutQuad);
    co_await Delay(1);
    mouseJump->Hide();
    Play(mouseSqueakSFX);
    mouse->Show();
    mouseDragger->Activate();
  }

  void OnMouseTriggered(const Ref<Collider>& other) {
    // Besides a second arrival, this refuses a mouse whose sandwich has not been opened and one
    // that comes after the crowd has given up.
    if (_isMousePlaced || !_isCheeseRevealed || _isMistakeTriggered) return;
    if (other != mouseDragger->Get<Collider>()) return;
    _isMousePlaced = true;
    StartRoutine(MousePlacedCoroutine());
  }

  Routine MousePlacedCoroutine() {
    // With _isMousePlaced set, the count could no longer send the crowd away; stopping it also
    // drops the wait itself.
    _timerCoroutine.Stop();
    _timerCoroutine = {};
    DisableInputs();
    mouseDragger->Deactivate();
    LocalMove(mouse, Vec3{-0.7f, -1.65f, 0}, 0.5f).SetEase(Ease::InQuad);
    bullAnimatorController->PlayAnimation(BULL_SCARED_ANIM_STATE, {}, 0.6f);
    // Half of this second is the mouse's run, the other half leaves the bull frightened on the
    // spot before he jumps.
    co_await Delay(1);
    StartRoutine(BullJumpsCoroutine());
  }

  Routine BullJumpsCoroutine() {
    Play(bullScaredSFX);
    Play(crowdCheerSFX);
    bullAnimatorController->PlayAnimation(BULL_JUMP_ANIM_STATE);
    matadorAnimatorController->PlayAnimation(MATADOR_JUMPING_ANIM_STATE);
    // Cheer, bull and matador come first, and the crowd's own animations follow half a second
    // later. Complete is called then, 1.5 seconds after the mouse's arrival.
    co_await Delay(0.5f);
    manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    man2AnimatorController->PlayAnimation(MAN2_HAPPY_ANIM_STATE);
    man3AnimatorController->PlayAnimation(MAN3_HAPPY_ANIM_STATE);
    boyAnimatorController->PlayAnimation(BOY_HAPPY_ANIM_STATE);
    Complete(1.5f);
  }

  Routine AudienceLeavesCoroutine() {
    // Time can run out at any step, so sandwich, mouse and tap are shut together, whichever of
    // them was open.
    DisableInputs();
    sandwichDragger->Deactivate();
    mouseDragger->Deactivate();
    sandwichToucher->Deactivate();
    Play(crowdDisappointedSFX);
    // The turns go with the ways in the loop below: 0 degrees for the two who leave by -5, 180
    // about y for the two who leave by 5. Change one without the other and somebody walks
    // backwards.
    LocalRotate(man, Vec3{}, 0.5f).SetEase(Ease::OutQuad);
    LocalRotate(man2, Vec3{}, 0.5f).SetEase(Ease::OutQuad);
    LocalRotate(man3, Vec3{0, 180, 0}, 0.5f).SetEase(Ease::OutQuad);
    LocalRotate(boy, Vec3{0, 180, 0}, 0.5f).SetEase(Ease::OutQuad);
    // Lets the turns finish before anyone sets off.
    co_await Delay(0.5f);
    matadorAnimatorController->PlayAnimation(MATADOR_SITTING_SAD_ANIM_STATE);
    manAnimatorController->PlayAnimation(MAN_LEAVE_ANIM_STATE);
    man2AnimatorController->PlayAnimation(MAN2_LEAVE_ANIM_STATE);
    man3AnimatorController->PlayAnimation(MAN3_LEAVE_ANIM_STATE);
    boyAnimatorController->PlayAnimation(BOY_LEAVE_ANIM_STATE);
    for (const auto& [walker, way] : {std::pair{manAnimatorController, -5.f},
                                      {man2AnimatorController, -5.f},
                                      {man3AnimatorController, 5.f},
                                      {boyAnimatorController, 5.f}}) {
      LocalMoveX(walker, walker->Position().x + way, 1.5f).SetEase(Ease::Linear);
    }
    // Called as the walk begins, since the loop above merely starts the tweens and does not wait
    // for them.
    Mistake(1, 1.5f);
  }
};

REGISTER_COMPONENT(Level89Stage3);

}  // namespace pondero
