#include "levels/011/robot_stage.h"
#include "levels/kit/gags.h"
#include "levels/kit/looks.h"

namespace pondero {

// The robot is heading for two spills. There is no rag, but there is a knife, and a curtain.
class Level11Stage1 : public Level11ExplosiveStage {
  static constexpr auto kSpill = "CustomTag1", kHammer = "CustomTag2", kBlade = "CustomTag3";

  Ref<Collider> dirt1, dirt2;
  Ref<Object> midPoint, hammerHitRef1, hammerHitRef2, hammerStartRef;
  Ref<Object> knifeCutRef1, knifeCutRef2, knifeStartRef, curtainPieceRef, curtainPieceStartRef;
  Ref<Dragger> curtainPieceDragger, knifeDragger, hammerDragger;
  Ref<TriggerEmitter> curtainTE, curtainPieceTE;
  Ref<Toucher> cabinetToucher, robotToucher, curtainToucher;
  Ref<Object> robotBody;
  Sound robotFailureMalfunctionSFX, knifeCutSFX, rubTickleClothPolishWipeSFX, metalHitPipeSFX;
  Sound robotBeepsSignalSFX;
  FIELDS(Level11ExplosiveStage, dirt1, dirt2, midPoint, hammerHitRef1, hammerHitRef2,
         hammerStartRef, knifeCutRef1, knifeCutRef2, knifeStartRef, curtainPieceRef,
         curtainPieceStartRef, curtainPieceDragger, knifeDragger, hammerDragger, curtainTE,
         curtainPieceTE, cabinetToucher, robotToucher, curtainToucher, robotBody,
         robotFailureMalfunctionSFX, knifeCutSFX, rubTickleClothPolishWipeSFX, metalHitPipeSFX,
         robotBeepsSignalSFX)

  bool broken = false;
  int _wipes = 0;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, hammerDragger);
    StartVacuumSound();
    curtainPieceDragger->Deactivate();
    knifeDragger->Deactivate();
    RobotPatFollowStep1();
    OnEnter(robotTE, kSpill, [this] { LiquidDirtTouch(); });
    OnDraggedInto(robotTE, kHammer, [this] { HammerHit(); });
    OnDraggedInto(curtainTE, kBlade, [this] { CutCurtain(); });
    RefuseWhenDroppedInVain(*this, knifeDragger);
    RefuseWhenDroppedInVain(*this, curtainPieceDragger);
    OnEnter(curtainPieceTE, kSpill, [this](auto spill) {
      if (curtainPieceDragger->IsDragging()) StartRoutine(CleanDirt(spill));
    });
    // Tapped, the robot only beeps back and drives on: it has no off switch to find.
    StirWhenPressed(
        *this, robotToucher, robotBeepsSignalSFX,
        [this] { return ShakeRotation(robotBody, 0.3f, 10); }, [this] { return !broken; });
    // Hung from its rod, the curtain will not come down by hand, tapped or pulled at: a piece must
    // be cut off.
    On(curtainToucher->onPress, [this] { Refuse(curtainTE); });
    // A press, so that pulling at the knife that pokes out opens the cabinet as a tap does.
    On(cabinetToucher->onPress, [this] { OpenCabinet(); });
  }

  // The robot dawdles while there is a spill ahead, which gives the player time.
  void RobotPatFollowStep1() {
    DriveTo(dirt1, kFacingRight, dirt1->IsEnabled() ? 13 : 4, [this] { RobotPatFollowStep2(); });
  }
  void RobotPatFollowStep2() {
    DriveTo(midPoint, kFacingLeft, LaterLegSeconds(), [this] { RobotPatFollowStep3(); });
  }
  void RobotPatFollowStep3() {
    DriveTo(dirt2, kFacingLeft, LaterLegSeconds(), [this] { FinishPath(); });
  }
  float LaterLegSeconds() const { return dirt2->IsEnabled() ? 4 : 1.5f; }

  void Break(float mistakeDelay) {
    Mistake(0, mistakeDelay);
    broken = true;
    StopRobot();
  }

  void LiquidDirtTouch() {
    if (broken) return;
    Break(1.75f);
    Play(robotFailureMalfunctionSFX);
    StartRoutine(BreakDown(true));
  }

  // Once the second spill is being wiped the robot is as good as home: a hammer no longer stops it.
  void HammerHit() {
    if (broken || _wipes == 2) return;
    hammerDragger->Deactivate();
    Break(2.2f);
    Strike(hammerDragger, hammerHitRef1, hammerHitRef2, hammerStartRef, [this] {
      Play(metalHitPipeSFX);
      SwapLook(robotTE);
    });
  }

  void OpenCabinet() {
    SwapLook(cabinetToucher);
    cabinetToucher->Deactivate();
    cabinetToucher->Get<Collider>()->SetEnabled(false);
    knifeDragger->Activate();
  }

  void CutCurtain() {
    knifeDragger->Deactivate();
    curtainTE->Deactivate();
    Strike(knifeDragger, knifeCutRef1, knifeCutRef2, knifeStartRef, [this] {
      Play(knifeCutSFX);
      curtainPieceDragger->Show();
      curtainPieceDragger->Activate();
      curtainPieceDragger->SetPosition(curtainPieceRef->Position());
      Move(curtainPieceDragger, curtainPieceStartRef, 0.2f);
      SwapLook(curtainTE);
    });
  }

  void Strike(const Ref<Object>& tool, const Ref<Object>& windUp, const Ref<Object>& blow,
              const Ref<Object>& rest, Tween::Callback onHit) {
    Sequence()
        .Append(MoveAndRotate(tool, windUp, 0.15f))
        .Wait(0.2f)
        .Append(Rotate(tool, blow, 0.15f))
        .Call(std::move(onHit))
        .Wait(0.1f)
        .Append(Rotate(tool, windUp, 0.15f))
        .Append(MoveAndRotate(tool, rest, 0.25f));
  }

  Routine CleanDirt(Ref<Collider> spill) {
    ++_wipes;
    curtainPieceDragger->Deactivate();
    Play(rubTickleClothPolishWipeSFX);
    for (int wipePoint : {1, 2, 1, 2})
      co_await Move(curtainPieceDragger, spill->Child(wipePoint), 0.2f);
    spill->Child(0)->Hide();
    spill->SetEnabled(false);
    curtainPieceDragger->Activate();
    Move(curtainPieceDragger, curtainPieceStartRef, 0.2f);
  }
};

REGISTER_COMPONENT(Level11Stage1);

}  // namespace pondero
