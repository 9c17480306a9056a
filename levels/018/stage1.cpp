/*
 * Quiets the loud girl with a portrait of the teacher. The pencil brought to the paper is accepted
 * only while teacherIsPositioned holds, which each move of the teacher sets afresh. DrawTeacher
 * then animates the drawing and at its end turns on the paper and the trigger at desk 3, both off
 * since Setup. The paper brought there calls ScareGirl, which wins.
 */
#include "levels/018/classroom_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The boy at desk 4 draws whoever stands by him, and the teacher's portrait silences anyone.
class Level18Stage1 : public Level18ClassroomStage {
  static constexpr auto kPencil = "CustomTag1", kPaper = "CustomTag2";

  Ref<Dragger> paperDragger;
  Ref<Object> pencilStartRef, sketch, drawing, paperRef, pencilDrawRef1, pencilDrawRef2, wish;
  Ref<TriggerEmitter> paperTE, desk3TE;
  Ref<Toucher> loudGirl;
  Sound littleGirlMockLaughSFX, angryMaleQuiteSFX, boyLaughSFX, pencilScribbleDrawWriteSFX;
  bool teacherIsPositioned = false;
  FIELDS(Level18ClassroomStage, paperDragger, pencilStartRef, sketch, drawing, paperRef,
         pencilDrawRef1, pencilDrawRef2, wish, paperTE, desk3TE, loudGirl, littleGirlMockLaughSFX,
         angryMaleQuiteSFX, boyLaughSFX, pencilScribbleDrawWriteSFX, teacherIsPositioned)

  void Prepare() override { SeatPupils("GirlLoud", "Girl2Idle", "BoyIdle 0"); }

  void Setup() override {
    Play(littleGirlMockLaughSFX);
    StartLesson();
    desk3TE->Deactivate();
    paperDragger->Deactivate();
    // Nobody stands by him to be drawn yet: the pencil wags.
    OnEnter(paperTE, kPencil, [this] {
      if (teacherIsPositioned) return DrawTeacher();
      Refuse(pencilDragger);
    });
    OnEnter(desk3TE, kPaper, [this] { ScareGirl(); });
    // Tapped, the loud girl only laughs the louder.
    StirWhenPressed(*this, loudGirl, littleGirlMockLaughSFX,
                    [this] { return PunchScale(girl1Animator, 0.1f, 0.5f); });
  }

  void StudentActions(const std::string& spot) override {
    Play(angryMaleQuiteSFX);
    // Assigned on each move, so leaving desk 4 again takes the chance to draw away.
    teacherIsPositioned = spot == kDesk4;
    if (spot == kDesk1) girl2Animator->PlayAnimation("Girl2Idle");
    // Told off to her face, the loud girl only laughs at him.
    if (spot == kDesk3) {
      WaitAndDo(0.5f, [this] {
        // The stage may have been won or lost during the half second, and then she stays silent.
        if (!IsPlaying()) return;
        Play(littleGirlMockLaughSFX);
        PunchScale(girl1Animator, 0.1f, 0.5f);
      });
    }
    if (spot == kDesk4) boy1Animator->PlayAnimation("BoyLookingAtTeacher");
  }

  void Misbehave() override {
    Play(boyLaughSFX);
    Level18ClassroomStage::Misbehave();
  }

  void DrawTeacher() {
    // Turned off before the strokes begin, so that the pencil moving over the paper cannot start a
    // second drawing.
    paperTE->Deactivate();
    pencilDragger->Deactivate();
    // A return still under way would pull the pencil back against the moves queued below.
    pencilDragger->CancelResetPositionAnimation();
    // He has the pencil he wished for.
    wish->Hide();
    teacherDragger->Deactivate();
    // The teacher is now held at desk 4 and cannot get back to desk 2. A countdown left running
    // would make the boy misbehave during the drawing.
    countingForDesk2 = false;
    boy1Animator->PlayAnimation("BoyDrawing");
    Play(pencilScribbleDrawWriteSFX);
    auto drawSequence = Sequence();
    // Three strokes there and back at 0.2 each way take 1.2 seconds; with the wait of 0.1 the
    // finished drawing appears after 1.3.
    for (int stroke = 0; stroke < 3; ++stroke) {
      drawSequence.Append(Move(pencilDragger, pencilDrawRef1, 0.2f))
          .Append(Move(pencilDragger, pencilDrawRef2, 0.2f));
    }
    drawSequence.Wait(0.1f).Call([this] {
      boy1Animator->PlayAnimation("BoyIdle 0");
      Move(pencilDragger, pencilStartRef, 0.2f);
      ReplaceWith(sketch, drawing);
      paperDragger->Activate();
      desk3TE->Activate();
    });
  }

  void ScareGirl() {
    Complete(0.3f);
    // Taken out of the player's hand before it slides to its place in front of her.
    paperDragger->Deactivate();
    Move(paperDragger, paperRef, 0.2f);
    girl1Animator->PlayAnimation("GirlScared");
    teacherAnimator->PlayAnimation("TeacherHappy");
  }
};

REGISTER_COMPONENT(Level18Stage1);

}  // namespace pondero
