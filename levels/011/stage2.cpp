/*
 * Sends the robot along four legs while the player clears two rugs from its way. Each step starts
 * the next when its leg arrives, and the end of the fourth completes the stage. No flag is checked
 * there, because a rug that meets the robot kills the current leg and so breaks the chain. Carpet
 * 2 can be dragged from the start, whereas carpet 1 first needs the table moved off it. Hanging
 * carpet 1 also speeds up the legs that start afterwards.
 */
#include "levels/011/robot_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The robot eats rugs. Hang both on the line; one is pinned under the table.
class Level11Stage2 : public Level11RobotStage {
  static constexpr auto kCarpet1 = "CustomTag1", kCarpet2 = "CustomTag2";

  Ref<Dragger> carpet1Dragger, carpet2Dragger;
  Ref<Object> robotTarget1, robotTarget2, robotTarget3, robotTarget4;
  Ref<Object> carpetEaten1, carpetEaten2, tableRef;
  Ref<TriggerEmitter> tableTE, carpet1TargetTE, carpet2TargetTE;
  Ref<Toucher> carpet1Toucher, robotToucher;
  Sound robotFailureMalfunctionSFX, robotBeepsSignalSFX, thudSFX;
  FIELDS(Level11RobotStage, carpet1Dragger, carpet2Dragger, robotTarget1, robotTarget2,
         robotTarget3, robotTarget4, carpetEaten1, carpetEaten2, tableRef, tableTE, carpet1TargetTE,
         carpet2TargetTE, carpet1Toucher, robotToucher, robotFailureMalfunctionSFX,
         robotBeepsSignalSFX, thudSFX)

  // In the order in which the robot meets them: carpet 2, then carpet 1.
  bool firstCarpetRemoved = false, secondCarpetRemoved = false;
  bool carpet1Eaten = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {carpet1Dragger, carpet2Dragger, tableTE->Get<Dragger>()})
      RefuseWhenDroppedInVain(*this, thing);
    StartVacuumSound();
    RobotPatFollowStep1();
    carpet1Dragger->Deactivate();
    OnEnter(robotTE, kCarpet1, [this] {
      // Set before the rug is eaten: from here on, moving the table away no longer frees it, and
      // pressing it no longer makes it jerk.
      carpet1Eaten = true;
      EatCarpet(carpet1Dragger, carpetEaten1);
    });
    OnEnter(robotTE, kCarpet2, [this] { EatCarpet(carpet2Dragger, carpetEaten2); });
    // Dragging the table clear of carpet 1 ends their overlap, and that exit is what unlocks the
    // rug.
    On(tableTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(kCarpet1) && !carpet1Eaten) MoveTable();
    });
    // Pinned under the table, the pink rug only jerks when pulled; tapped, the robot only beeps
    // back and drives on.
    StirWhenPressed(
        *this, carpet1Toucher, thudSFX,
        [this] { return Shake(carpet1Dragger, 0.3f, {0.05f, 0}, {.vibrato = 30}); },
        [this] { return !carpet1Dragger->IsActive() && !carpet1Eaten; });
    StirWhenPressed(*this, robotToucher, robotBeepsSignalSFX,
                    [this] { return ShakeRotation(robotTE, 0.3f, 10); });
    OnEnter(carpet1TargetTE, kCarpet1, [this] {
      HangUp(carpet1Dragger, carpet1TargetTE);
      secondCarpetRemoved = true;
    });
    OnEnter(carpet2TargetTE, kCarpet2, [this] {
      HangUp(carpet2Dragger, carpet2TargetTE);
      firstCarpetRemoved = true;
    });
  }

  void RobotPatFollowStep1() {
    DriveTo(robotTarget1, kFacingLeft, firstCarpetRemoved ? 4 : 6,
            [this] { RobotPatFollowStep2(); });
  }
  void RobotPatFollowStep2() {
    DriveTo(robotTarget2, kFacingRight, LaterLegSeconds(), [this] { RobotPatFollowStep3(); });
  }
  void RobotPatFollowStep3() {
    DriveTo(robotTarget3, kFacingLeft, LaterLegSeconds(), [this] { RobotPatFollowStep4(); });
  }
  void RobotPatFollowStep4() {
    DriveTo(robotTarget4, kFacingRight, LaterLegSeconds(), [this] { FinishPath(); });
  }
  // Read as each leg starts, so hanging carpet 1 in mid-leg speeds up only the legs after it. Done
  // during the first leg, it makes the last three take 4.5 seconds instead of 12, turns aside.
  float LaterLegSeconds() const { return secondCarpetRemoved ? 1.5f : 4; }

  void EatCarpet(const Ref<Dragger>& carpet, const Ref<Object>& remains) {
    carpet->Deactivate();
    StopRobot();
    Play(robotFailureMalfunctionSFX);
    remains->Show();
    carpet->Get<Sprite>()->SetEnabled(false);
    Mistake(0, 0.8f);
    // The smoke appears half a second before the mistake, which is delayed by 0.8 seconds.
    WaitAndDo(0.3f, [this] { smoke->Show(); });
  }

  void MoveTable() {
    tableTE->Deactivate();
    tableTE->Get<Dragger>()->Deactivate();
    Move(tableTE, tableRef, 0.2f);
    carpet1Dragger->Activate();
  }

  void HangUp(const Ref<Dragger>& carpet, const Ref<Object>& pegs) {
    carpet->Deactivate();
    // A return home still running would pull against the move to the pegs.
    carpet->CancelResetPositionAnimation();
    Move(carpet, pegs, 0.2f);
  }
};

REGISTER_COMPONENT(Level11Stage2);

}  // namespace pondero
