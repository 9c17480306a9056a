#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a teacher who is dragged from desk to desk, a boy at desk 2
// who must not be left alone, and a ruler that is never the answer.
class Level18ClassroomStage : public Stage {
 protected:
  static constexpr auto kRuler = "CustomTag3";
  static constexpr auto kDesk1 = "Desk1Spot", kDesk2 = "Desk2Spot", kDesk3 = "Desk3Spot",
                        kDesk4 = "Desk4Spot";

  Ref<Dragger> teacherDragger, pencilDragger, rulerDragger;
  Ref<Character> girl1Animator, girl2Animator, boy1Animator, boy2Animator, teacherAnimator;
  Ref<Object> teacherSpots;
  List<Ref<TriggerEmitter>> studentTES;
  bool countingForDesk2 = false;
  FIELDS(Stage, teacherDragger, pencilDragger, rulerDragger, girl1Animator, girl2Animator,
         boy1Animator, boy2Animator, teacherAnimator, teacherSpots, studentTES, countingForDesk2)

  // The states in which the pupils of desks 3, 1 and 4 begin.
  void SeatPupils(std::string_view girl1, std::string_view girl2, std::string_view boy1);
  void StartLesson();
  // The teacher has come to this spot. Desk 2 is seen to already.
  virtual void StudentActions(const std::string& spot) = 0;
  virtual void Misbehave();

 private:
  static constexpr float kDesk2CheckFrequency = 5;

  void Update() override;
  void PlaceTeacher();
  void CountForDesk2Crazy();
  void RulerHit(const Ref<Object>& pupil);

  float _nextDesk2Check = 0;
};

}  // namespace pondero
