/*
 * Builds a repair puzzle on the door base class, which handles dragging the loose part and calls
 * OnDoorSnapped when it fits. That snap is the turning point: it removes the touch areas for
 * pushing the halves and lets glue take on the crack. The glue is counted patch by patch, and the
 * last patch silences the bell and brings up the toucher that opens the door. The bell, a push on
 * a half and the hammer each play their own collapse and then report a mistake.
 */
#include "levels/102/door_stage.h"
#include "levels/kit/hammer.h"

namespace pondero {

// The door is cracked across and a piece of it has come out: put back, glued along the whole crack,
// it opens. Pushed, or rung at, before then, it falls apart; the hammer only smashes it.
class Level102Stage2 : public Level102DoorStage {
  Ref<Dragger> glueDragger;
  Ref<Object> glueTip, glueMaskParent;
  Ref<Sprite> glueEffect, doorLine;
  Ref<Object> glueJumpTarget;
  float glueJumpDelay = 0.725f;
  Ref<Toucher> doorToucher;
  Ref<Object> doorOpen;
  Ref<Toucher> doorbellToucher, topDoorMistakeToucher, bottomDoorMistakeToucher;
  Ref<Object> topDoorHalf, bottomDoorHalf, topBrokenDoorHalf, bottomBrokenDoorHalf,
      topBrokenDoorTargetParent, bottomBrokenDoorTargetParent, topDoorSmoke, bottomDoorSmoke;
  Ref<Dragger> hammerDragger;
  Ref<TriggerEmitter> topDoorTrigger, bottomDoorTrigger;
  Ref<Toucher> doorNotGlued;
  Sound slideDownSFX, fallCrashSFX, smearStickySFX, breakDoorSFX;
  FIELDS(Level102DoorStage, glueDragger, glueTip, glueMaskParent, glueEffect, doorLine,
         glueJumpTarget, glueJumpDelay, doorToucher, doorOpen, doorbellToucher,
         topDoorMistakeToucher, bottomDoorMistakeToucher, topDoorHalf, bottomDoorHalf,
         topBrokenDoorHalf, bottomBrokenDoorHalf, topBrokenDoorTargetParent,
         bottomBrokenDoorTargetParent, topDoorSmoke, bottomDoorSmoke, hammerDragger, topDoorTrigger,
         bottomDoorTrigger, doorNotGlued, slideDownSFX, fallCrashSFX, smearStickySFX, breakDoorSFX)

  int glueMaskCount = 0, activatedGlueMaskCount = 0;
  // Tells whether the current drag of the tube has filled at least one patch. It is cleared when
  // the next drag starts, not when this one ends, so that the check made at the drop can still
  // read it.
  bool _gluedThisRun = false;

  void Setup() override {
    ListenToDoorPart();
    SetupGlueInteraction();
    On(topDoorTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      // While the piece is out, a blow up here breaks the top half. Once it is in, the same blow
      // breaks the bottom half, though the hammer still strikes at the top trigger.
      if (IsHammer(other)) isDoorSnapped ? BreakBottom(topDoorTrigger) : BreakTop(topDoorTrigger);
    });
    On(bottomDoorTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsHammer(other)) BreakBottom(bottomDoorTrigger);
    });
    On(doorbellToucher->onPress, [this] { RingTheBell(); });
    On(bottomDoorMistakeToucher->onPress, [this] { PushBottomHalf(); });
    On(topDoorMistakeToucher->onPress, [this] { PushTopHalf(); });
    // Put back but not yet glued, the piece only wobbles when the door is pushed; the hammer let
    // go anywhere but on the door wags on its way home.
    On(doorNotGlued->onPress, [this] {
      if (IsPlaying() && isDoorSnapped) Refuse(doorDragger);
    });
    RefuseWhenDroppedInVain(*this, hammerDragger);
    // SetupGlueInteraction shows and activates this toucher when the last patch is filled.
    On(doorToucher->onPress, [this] {
      doorToucher->GetObject()->Hide();
      doorOpen->Show();
      Complete(0.5f);
    });
  }

  void OnDoorSnapped() override {
    // With the piece in, neither half can be pushed over any more; from here doorNotGlued answers
    // a push with a wobble.
    topDoorMistakeToucher->GetObject()->Hide();
    bottomDoorMistakeToucher->GetObject()->Hide();
    glueEffect->Show();
    // Drawn only inside enabled sprite masks. The patches' masks start disabled, so the glue shows
    // up bit by bit as they are filled.
    glueEffect->mask = MaskInteraction::Inside;
    doorLine->order = 4;
  }

  void SetupGlueInteraction() {
    glueMaskCount = glueMaskParent->ChildCount();
    for (const auto& patch : glueMaskParent->Children()) {
      patch->Get<SpriteMask>()->SetEnabled(false);
      const auto area = patch->Get<TriggerEmitter>();
      On(area->onTriggerEnter2D, [this, patch, area](Ref<Collider> other) {
        // A touch while the piece is out leaves the patch live, so it can still be filled on a
        // later pass.
        if (other->GetObject() != glueTip || !isDoorSnapped) return;
        // Each patch of the crack is filled once.
        area->Deactivate();
        patch->Get<SpriteMask>()->SetEnabled(true);
        _gluedThisRun = true;
        // Since a filled patch is deactivated, it is counted once, and the match comes exactly at
        // the last one: with five patches, on the fifth fill, in whatever order they were touched.
        if (++activatedGlueMaskCount == glueMaskCount) {
          doorLine->Hide();
          Fade(glueEffect, 0, 2);
          // From here the bell can no longer bring the door down.
          doorbellToucher->Deactivate();
          doorToucher->GetObject()->Show();
          doorToucher->Activate();
        }
      });
    }
    On(glueDragger->onDragStarted, [this] {
      Play(smearStickySFX);
      _gluedThisRun = false;
      // The tip is what the patches react to, and it is shown only for the length of a drag.
      glueTip->Show();
    });
    On(glueDragger->onDragEnded, [this] { glueTip->Hide(); });
    // Glue run where it takes nothing, or on the crack while the piece is still out, does not
    // stick: the tube wags on its way back.
    RefuseWhenDroppedInVain(*this, glueDragger, [this] { return !_gluedThisRun; });
  }

  bool IsHammer(const Ref<Collider>& other) const {
    return other->GetObject() == hammerDragger->GetObject() && IsSwung(*this, hammerDragger);
  }

  void BreakTop(const Ref<TriggerEmitter>& area) {
    BreakDoor(topDoorHalf, topBrokenDoorHalf, topDoorSmoke, topBrokenDoorTargetParent, area);
  }
  void BreakBottom(const Ref<TriggerEmitter>& area) {
    BreakDoor(bottomDoorHalf, bottomBrokenDoorHalf, bottomDoorSmoke, bottomBrokenDoorTargetParent,
              area);
  }

  void BreakDoor(Ref<Object> half, Ref<Object> broken, Ref<Object> smoke, Ref<Object> landing,
                 const Ref<TriggerEmitter>& area) {
    // The area gives the spot to strike, 0.1 to the right of its centre, while the other
    // parameters say which half breaks. Successive pieces fly a little longer: 0.5 seconds for
    // index 0, 0.6 for index 1, 0.7 for index 2.
    const auto smash =
        SmashWithHammer(*this, hammerDragger,
                        {.strikeAt = area->Position() + Vec3{0.1f, 0, 0},
                         .swing = Ease::OutBack,
                         .onBlow =
                             [this, half, broken, smoke] {
                               Play(breakDoorSFX);
                               half->Hide();
                               broken->Show();
                               smoke->Show();
                             },
                         .pieces = broken,
                         .places = landing,
                         .flight = Ease::OutBack,
                         .pieceSeconds = [](int i, float) { return 0.5f + 0.1f * i; }});
    Mistake(0, smash.Duration() - 1);
  }

  // The bottom half falls flat towards us, and the tube that leant on it drops to the floor.
  Tween TopplesForward(const Ref<Object>& half, float scaleY, float risesBy) {
    // A negative scale mirrors the half across its pivot, so at -0.4 it lies on the other side at
    // 0.4 of the unit height. The end height is worked out from where the half stands when this is
    // called.
    return Sequence()
        .Append(ScaleY(half, scaleY, 2).SetEase(Ease::OutBounce))
        .Join(MoveY(half, half->Position().y + risesBy, 2));
  }
  void DropTheGlue() {
    Play(slideDownSFX);
    Move(glueDragger, glueJumpTarget->Position(), 0.5f);
    Rotate(glueDragger, glueJumpTarget, 0.3f);
  }

  void RingTheBell() {
    TopplesForward(bottomDoorHalf, -0.4f, 0.06f);
    WaitAndDo(glueJumpDelay, [this] { DropTheGlue(); });
    // The tube's move takes half a second, so the crash sounds as it arrives, at 0.725 + 0.5 =
    // 1.225 seconds with the default delay.
    WaitAndDo(glueJumpDelay + 0.5f, [this] { Play(fallCrashSFX); });
    if (IsPlaying()) Mistake(0, 0);
  }

  void PushBottomHalf() {
    // The tube drops partway through the two-second topple, and the crash waits for the topple to
    // end. Mistake is given one second less than the whole, 2 - 1 = 1.
    const auto fall = Sequence()
                          .Append(TopplesForward(bottomDoorHalf, -0.4f, 0.06f))
                          .CallAt(glueJumpDelay,
                                  [this] {
                                    DropTheGlue();
                                    Fade(glueEffect, 0, 0.5f);
                                  })
                          .Call([this] { Play(fallCrashSFX); });
    if (IsPlaying()) Mistake(0, fall.Duration() - 1);
  }

  void PushTopHalf() {
    // Read once before the half moves, so that both heights below are measured from where it
    // stood. It slides down 1.15 in 0.3 seconds, then flips over two seconds while sinking another
    // 0.05. That makes 2.3 seconds in all, so Mistake gets 1.3.
    const float y = topDoorHalf->Position().y;
    const auto fall = Sequence()
                          .Append(MoveY(topDoorHalf, y - 1.15f, 0.3f))
                          .Call([this] { Play(slideDownSFX); })
                          .Append(ScaleY(topDoorHalf, -0.4f, 2).SetEase(Ease::OutBounce))
                          .Join(MoveY(topDoorHalf, y - 1.2f, 2))
                          .Call([this] { Play(fallCrashSFX); });
    if (IsPlaying()) Mistake(0, fall.Duration() - 1);
  }
};

REGISTER_COMPONENT(Level102Stage2);

}  // namespace pondero
