/*
 * Runs the teacher's rounds and the ruler for the classroom stages. Each drag of the teacher ends
 * at the nearest spot, whose name goes to StudentActions. Away from desk 2 a countdown runs, and
 * Update turns it into Misbehave unless he returns in time. StartLesson must be called to connect
 * both the teacher and the ruler.
 */
#include "levels/018/classroom_stage.h"

namespace pondero {

void Level18ClassroomStage::SeatPupils(std::string_view girl1, std::string_view girl2,
                                       std::string_view boy1) {
  girl1Animator->PlayAnimation(girl1);
  girl2Animator->PlayAnimation(girl2);
  boy1Animator->PlayAnimation(boy1);
  boy2Animator->PlayAnimation("Boy2Idle");
}

void Level18ClassroomStage::StartLesson() {
  On(teacherDragger->onDragEnded, [this] { PlaceTeacher(); });
  for (auto pupil : studentTES)
    OnDraggedInto(pupil, kRuler, [this, pupil] { RulerHit(pupil->Parent()); });
}

void Level18ClassroomStage::Update() {
  if (!IsPlaying() || !countingForDesk2 || Time::Now() <= _nextDesk2Check) return;
  // Cleared first, so that one deadline leads to one misdeed and not to one in each frame.
  countingForDesk2 = false;
  Misbehave();
}

void Level18ClassroomStage::Misbehave() {
  boy2Animator->PlayAnimation("Boy2Laughs");
  Mistake(1, 1);
}

void Level18ClassroomStage::PlaceTeacher() {
  // Distance is taken in x and y, so depth does not sway the choice. There must be at least one
  // spot, since the minimum of an empty range is undefined.
  const Ref<Object> spot = std::ranges::min(teacherSpots->Children(), {}, [this](const auto& s) {
    return Distance(s->Position().XY(), teacherAnimator->Position().XY());
  });
  Move(teacherAnimator, spot, 0.2f);
  if (spot->Name() == kDesk2) {
    boy2Animator->PlayAnimation("Boy2Idle");
    countingForDesk2 = false;
  } else {
    CountForDesk2Crazy();
  }
  StudentActions(spot->Name());
}

void Level18ClassroomStage::CountForDesk2Crazy() {
  // The exchange yields the old flag, so a running countdown is not restarted: leaving desk 2 at
  // 10 sets the deadline to 15, and a move between other desks at 13 keeps it there.
  if (!std::exchange(countingForDesk2, true)) _nextDesk2Check = Time::Now() + kDesk2CheckFrequency;
}

void Level18ClassroomStage::RulerHit(const Ref<Object>& pupil) {
  const Ref<Object> struck = pupil->Child(0), raised = pupil->Child(1);
  rulerDragger->Deactivate();
  DisableInputs();
  Sequence()
      .Append(MoveAndRotate(rulerDragger, raised, 0.2f))
      .Wait(0.6f)
      .Append(Rotate(rulerDragger, struck, 0.05f))
      .Wait(0.2f)
      .Append(Rotate(rulerDragger, raised, 0.2f))
      .Call([this] {
        // The swing takes 1.25 seconds, in which Update may already have ended the stage with a
        // mistake.
        if (IsPlaying()) Mistake(2, 0.6f);
      });
}

}  // namespace pondero
