/*
 * Runs a puzzle stage in which drops, not mere contact, decide what happens. Setup ties trigger
 * contacts to the "over" flags, and the handlers that run when a tool is let go read those flags
 * to pick an outcome. One success opens the way to another: a cut branch becomes draggable, a
 * chewed branch yields a draggable arm, and a fed rabbit lets the carrot pass. Arms and carrot
 * report to CheckLevelComplete when they land, and it ends the stage once all three are on. The
 * drop handlers share _isMistakeTriggered, which shuts them after the first fatal drop.
 */
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// Stage 2: the axe cuts two branches off the tree, the beaver chews each into a stick arm, and the
// arms and the carrot go onto the snowman. The carrot is safe only once the hungry rabbit has had
// the apple; the shovel breaks the snowman.
class Level101Stage2 : public Stage {
  Ref<Object> snowman;
  Ref<Object> treeBranch1, treeBranch2;
  Ref<Dragger> treeBranch1Dragger, treeBranch2Dragger;
  Ref<TriggerEmitter> treeBranch1TriggerEmitter, treeBranch2TriggerEmitter;
  Ref<Object> arm1, arm2;
  Ref<Dragger> arm1Dragger, arm2Dragger;
  // A mounted arm is a separate object from the loose one. The loose arm flies to its twin's place
  // and angle, then the two swap visibility.
  Ref<Object> arm1OnSnowman, arm2OnSnowman, branchPiece;
  Ref<Object> rabbit, rabbitEyes;
  Ref<TriggerEmitter> rabbitTriggerEmitter;
  Ref<Object> apple;
  Ref<Dragger> appleDragger;
  Ref<Object> appleOnRabbit, carrot;
  Ref<Dragger> carrotDragger;
  Ref<Object> carrotOnSnowman;
  Ref<Dragger> axeDragger, shovelDragger;
  Ref<TriggerEmitter> beaverTriggerEmitter, snowmanTriggerEmitter;
  Sound boingSFX, chompSFX, crateBreakSFX, suckPopSFX, chainsawSFX, popSFX;
  // What the hungry rabbit dreams of, until it has eaten.
  OptionalRef<Object> rabbitWish;
  FIELDS(Stage, snowman, treeBranch1, treeBranch2, treeBranch1Dragger, treeBranch2Dragger,
         treeBranch1TriggerEmitter, treeBranch2TriggerEmitter, arm1, arm2, arm1Dragger, arm2Dragger,
         arm1OnSnowman, arm2OnSnowman, branchPiece, rabbit, rabbitEyes, rabbitTriggerEmitter, apple,
         appleDragger, appleOnRabbit, carrot, carrotDragger, carrotOnSnowman, axeDragger,
         shovelDragger, beaverTriggerEmitter, snowmanTriggerEmitter, boingSFX, chompSFX,
         crateBreakSFX, suckPopSFX, chainsawSFX, popSFX, rabbitWish)

  bool _isMistakeTriggered = false, _isCompleted = false, _branch1Cut = false, _branch2Cut = false;
  // The arm flags go up at the drop, the carrot's only on landing, so the two kinds of part guard
  // their flight differently.
  bool _arm1Attached = false, _arm2Attached = false, _carrotAttached = false;
  bool _rabbitHasApple = false;
  // The handlers below only read or clear the "over" flags; they are raised through the TrackOver
  // calls in Setup.
  bool _axeOverBranch1 = false, _axeOverBranch2 = false;
  bool _treeBranch1OverBeaver = false, _treeBranch2OverBeaver = false;
  bool _arm1OverSnowman = false, _arm2OverSnowman = false;
  bool _appleOverRabbit = false, _carrotOverSnowman = false, _shovelOverSnowman = false;
  // Tries that only wag: a branch put straight on the snowman, the carrot given to the rabbit.
  bool _treeBranch1OverSnowman = false, _treeBranch2OverSnowman = false, _carrotOverRabbit = false;

  void Prepare() override {
    snowman->Show();
    treeBranch1->Show();
    treeBranch2->Show();
    for (const auto& hidden :
         {arm1, arm2, rabbitEyes, appleOnRabbit, carrotOnSnowman, arm1OnSnowman, arm2OnSnowman})
      hidden->Hide();
    // CutBranch activates a branch's dragger once it has fallen, and TransformBranchToArm
    // activates the arm's.
    treeBranch1Dragger->Deactivate();
    treeBranch2Dragger->Deactivate();
    arm1Dragger->Deactivate();
    arm2Dragger->Deactivate();
  }

  void Setup() override {
    _isMistakeTriggered = _branch1Cut = _branch2Cut = false;
    _arm1Attached = _arm2Attached = _carrotAttached = _rabbitHasApple = false;

    TrackOver(*this, treeBranch1TriggerEmitter, ColliderOf(axeDragger), _axeOverBranch1);
    TrackOver(*this, treeBranch2TriggerEmitter, ColliderOf(axeDragger), _axeOverBranch2);
    TrackOver(*this, beaverTriggerEmitter, ColliderOf(treeBranch1Dragger), _treeBranch1OverBeaver);
    TrackOver(*this, beaverTriggerEmitter, ColliderOf(treeBranch2Dragger), _treeBranch2OverBeaver);
    TrackOver(*this, snowmanTriggerEmitter, ColliderOf(arm1Dragger), _arm1OverSnowman);
    TrackOver(*this, snowmanTriggerEmitter, ColliderOf(arm2Dragger), _arm2OverSnowman);
    TrackOver(*this, snowmanTriggerEmitter, ColliderOf(carrotDragger), _carrotOverSnowman);
    TrackOver(*this, snowmanTriggerEmitter, ColliderOf(shovelDragger), _shovelOverSnowman);
    TrackOver(*this, rabbitTriggerEmitter, ColliderOf(appleDragger), _appleOverRabbit);
    TrackOver(*this, snowmanTriggerEmitter, ColliderOf(treeBranch1Dragger),
              _treeBranch1OverSnowman);
    TrackOver(*this, snowmanTriggerEmitter, ColliderOf(treeBranch2Dragger),
              _treeBranch2OverSnowman);
    TrackOver(*this, rabbitTriggerEmitter, ColliderOf(carrotDragger), _carrotOverRabbit);

    OnLetGo(axeDragger, [this] { OnAxeDragEnded(); });
    // Both branches share one handler. The beaver flag goes in by reference so that the handler
    // can clear the right one; the snowman flag is only read, with its value at the moment of the
    // drop.
    OnLetGo(treeBranch1Dragger, [this] {
      OnBranchDragEnded(treeBranch1, treeBranch1Dragger, arm1, _treeBranch1OverBeaver,
                        _treeBranch1OverSnowman);
    });
    OnLetGo(treeBranch2Dragger, [this] {
      OnBranchDragEnded(treeBranch2, treeBranch2Dragger, arm2, _treeBranch2OverBeaver,
                        _treeBranch2OverSnowman);
    });
    OnLetGo(arm1Dragger,
            [this] { OnArmDragEnded(arm1, arm1OnSnowman, _arm1OverSnowman, _arm1Attached); });
    OnLetGo(arm2Dragger,
            [this] { OnArmDragEnded(arm2, arm2OnSnowman, _arm2OverSnowman, _arm2Attached); });
    OnLetGo(appleDragger, [this] { OnAppleDragEnded(); });
    OnLetGo(carrotDragger, [this] { OnCarrotDragEnded(); });
    OnLetGo(shovelDragger, [this] { OnShovelDragEnded(); });

    // What slides home after a drop that nothing took wags as it goes; the branches still on the
    // tree, the rabbit, the beaver and the snowman only wag at a tap.
    for (const auto& dragger : {axeDragger, appleDragger, shovelDragger})
      RefuseWhenDroppedInVain(*this, dragger);
    // The pairs are temporaries of this loop, so each press handler captures its own copies of
    // branch and dragger.
    for (const auto& [branch, dragger] :
         {std::pair{treeBranch1, treeBranch1Dragger}, std::pair{treeBranch2, treeBranch2Dragger}})
      On(branch->Get<Toucher>()->onPress, [this, branch, dragger] {
        // An inactive dragger means the branch is still on the tree, falling, or being chewed;
        // once it can be dragged, a press is the start of a drag and must not wag it.
        if (!dragger->IsActive() && !_isMistakeTriggered) Refuse(branch);
      });
    for (const auto& thing : {rabbit, snowman, beaverTriggerEmitter->GetObject()})
      On(thing->Get<Toucher>()->onClick, [this, thing] {
        if (!_isMistakeTriggered) Refuse(thing);
      });
  }

  void OnAxeDragEnded() {
    if (_isMistakeTriggered) return;
    // One drop cuts at most one branch. With the axe over both, branch 1 goes first; if that is
    // already cut, the same drop falls through to branch 2.
    if (_axeOverBranch1 && !_branch1Cut) {
      _branch1Cut = true;
      CutBranch(treeBranch1, treeBranch1Dragger, {0.8f, -1, 0});
      _axeOverBranch1 = false;
    } else if (_axeOverBranch2 && !_branch2Cut) {
      _branch2Cut = true;
      CutBranch(treeBranch2, treeBranch2Dragger, {2.2f, -1, 0});
      _axeOverBranch2 = false;
    }
  }

  void CutBranch(const Ref<Object>& branch, const Ref<Dragger>& dragger, Vec3 fallPosition) {
    Play(crateBreakSFX);
    Shake(branch, 0.3f, 0.1f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    // The fall takes half a second and only its end makes the branch draggable, so it cannot be
    // caught in mid-air. The dragger is captured by copy because the callback runs long after this
    // call has returned.
    LocalMove(branch, fallPosition, 0.5f).SetEase(Ease::OutBounce).OnComplete([dragger] {
      dragger->Activate();
    });
  }

  void OnBranchDragEnded(const Ref<Object>& branch, const Ref<Dragger>& dragger,
                         const Ref<Object>& arm, bool& overBeaver, bool overSnowman) {
    if (_isMistakeTriggered) return;
    // The beaver wins if the branch touches both him and the snowman. Only a drop on the snowman
    // alone wags.
    if (!overBeaver) {
      if (overSnowman) Refuse(branch);
      return;
    }
    StartRoutine(TransformBranchToArm(branch, dragger, arm));
    overBeaver = false;
  }

  // The parameters are taken by value so that the coroutine's frame holds its own references
  // across the waits. The waits add up to 0.3 + 0.5 + 1 = 1.8 seconds, and input stays blocked for
  // all of it.
  Routine TransformBranchToArm(Ref<Object> branch, Ref<Dragger> dragger, Ref<Object> arm) {
    const Guid block = DisableInputs();
    dragger->Deactivate();
    LocalMove(branchPiece, Vec3{-0.2f, 0.2f, 0}, 0);
    // Scaled to nothing before it is shown, so that it grows in and never flashes at full size.
    branchPiece->SetScale(0);
    branchPiece->Show();
    ScaleTo(branchPiece, 1, 0.3f).SetEase(Ease::OutBack);
    Play(chainsawSFX);
    co_await Delay(0.3f);

    LocalMove(branch, arm->Position(), 0.5f).SetEase(Ease::InQuad);
    co_await Delay(0.5f);

    // The branch shrinks away in 0.3 seconds, then the arm grows from nothing to 0.45 in another
    // 0.3, and only then do the arm and the chewed piece move off. These steps are chained by
    // callbacks, while the routine itself just waits.
    ScaleTo(branch, 0, 0.3f).SetEase(Ease::InBack).OnComplete([this, branch, arm] {
      branch->Hide();
      arm->Show();
      arm->SetScale(0);
      ScaleTo(arm, 0.45f, 0.3f).SetEase(Ease::OutBack).OnComplete([this, arm] {
        LocalJump(arm, {0.8f, -2, 0}, 1, 1, 1).SetEase(Ease::OutQuad);
        LocalMove(branchPiece, Vec3{-0.2f, -1, 0}, 0.5f).SetEase(Ease::OutQuad);
      });
    });
    co_await Delay(1);

    if (const auto armDragger = arm->Get<Dragger>()) armDragger->Activate();
    EnableInputs(block);
  }

  void OnArmDragEnded(const Ref<Object>& arm, const Ref<Object>& mounted, bool& overSnowman,
                      bool& attached) {
    if (_isMistakeTriggered || !overSnowman || attached) return;
    // It counts as on from the drop: the last part going on decides the stage, and a try at
    // anything else while it flies into place would report over the win.
    attached = true;
    arm->Get<Dragger>()->Deactivate();
    // This must follow the assignment above, so that the arm just dropped is counted. With the
    // carrot and arm 1 on, dropping arm 2 makes all three true and input goes off for good; with
    // the carrot still missing, input stays on.
    if (_carrotAttached && _arm1Attached && _arm2Attached) DisableInputs();
    Play(popSFX);
    LocalRotate(arm, mounted->LocalAngles(), 0.3f).SetEase(Ease::OutBack);
    LocalMove(arm, mounted->Position(), 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([this, arm, mounted] {
          // Unless this was the last part, input stays on during the flight, so the shovel or the
          // carrot can still cause a mistake in those 0.3 seconds. The arm then neither mounts nor
          // counts towards a win.
          if (_isMistakeTriggered) return;
          mounted->Show();
          arm->Hide();
          CheckLevelComplete();
        });
    overSnowman = false;
  }

  void OnAppleDragEnded() {
    if (_isMistakeTriggered || !_appleOverRabbit || _rabbitHasApple) return;
    GiveAppleToRabbit();
    _appleOverRabbit = false;
  }

  void GiveAppleToRabbit() {
    // This flag is what makes OnCarrotDragEnded attach the carrot rather than lose it.
    _rabbitHasApple = true;
    appleDragger->Deactivate();
    Play(suckPopSFX);
    appleOnRabbit->Show();
    apple->Hide();
    rabbitEyes->Show();
    if (rabbitWish) rabbitWish->Hide();
  }

  void OnCarrotDragEnded() {
    if (_isMistakeTriggered) return;
    // The snowman is checked before the rabbit, so a carrot touching both counts as put on the
    // snowman.
    if (!_carrotOverSnowman) {
      if (_carrotOverRabbit) Refuse(carrot);
      return;
    }
    if (_rabbitHasApple) {
      AttachCarrotToSnowman();
    } else {
      // Set before the theft starts, so that an arm still in flight sees it on landing and does
      // not mount.
      _isMistakeTriggered = true;
      RabbitStealsCarrot();
    }
    _carrotOverSnowman = false;
  }

  void AttachCarrotToSnowman() {
    // The carrot is not counted until it lands, so input is blocked during its flight to keep
    // other drops out.
    const Guid block = DisableInputs();
    carrotDragger->Deactivate();
    Play(popSFX);
    LocalMove(carrot, carrotOnSnowman->Position(), 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([this, block] {
          carrotOnSnowman->Show();
          carrot->Hide();
          _carrotAttached = true;
          // Input comes back only if parts are still missing; after a win the block is kept.
          if (!CheckLevelComplete()) EnableInputs(block);
        });
  }

  void RabbitStealsCarrot() {
    DisableInputs();
    carrotDragger->Deactivate();
    // Read before the rabbit leaves, so the return jump does not depend on where the trigger is by
    // then.
    const Vec3 home = rabbitTriggerEmitter->Position();
    Play(boingSFX);
    // The first jump lasts one second. The carrot is parented to the rabbit on landing, so it is
    // carried along on the second jump, which ends five units to the right of home.
    Jump(rabbit, carrot->Position(), 1, 1, 1).OnComplete([this, home] {
      Play(chompSFX);
      carrot->SetParent(rabbit);
      Jump(rabbit, home + Vec3{5, 0, 0}, 1, 1, 1);
    });
    Mistake(0, 1.5f);
  }

  void OnShovelDragEnded() {
    if (_isMistakeTriggered || !_shovelOverSnowman) return;
    _isMistakeTriggered = true;
    BreakSnowman();
    _shovelOverSnowman = false;
  }

  void BreakSnowman() {
    DisableInputs();
    shovelDragger->Deactivate();
    Shake(snowman, 0.3f, 0.2f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    ScaleTo(snowman, 0, 0.3f).SetEase(Ease::InBack);
    // The first argument tells the two failures apart: 0 for the stolen carrot, 1 for the broken
    // snowman.
    Mistake(1, 1.5f);
  }

  bool CheckLevelComplete() {
    if (_isMistakeTriggered || !(_carrotAttached && _arm1Attached && _arm2Attached)) return false;
    // Two arms dropped within 0.3 seconds of each other can both land after all three flags are
    // up, so this may be reached twice; _isCompleted lets Complete run once.
    if (!_isCompleted) Complete(1);
    _isCompleted = true;
    return true;
  }
};

REGISTER_COMPONENT(Level101Stage2);

}  // namespace pondero
