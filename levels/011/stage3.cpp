#include "engine/physics/rigidbody.h"
#include "levels/011/robot_stage.h"

namespace pondero {

// The robot only drives straight on. Lay the bumpers so that they steer it over all the dust.
class Level11Stage3 : public Level11ExplosiveStage {
  static constexpr auto kDeflector = "CustomTag1", kPuddle = "CustomTag2", kBomb = "CustomTag3",
                        kArea = "CustomTag4", kDirt = "CustomTag5";

  Ref<Toucher> robotToucher;
  Ref<Object> dirtContainer, buttonOn, buttonOff;
  float robotSpeed = 1;
  Sound vacuumSuckSFX, cartoonBounceSFX;
  FIELDS(Level11ExplosiveStage, robotToucher, dirtContainer, buttonOn, buttonOff, robotSpeed,
         vacuumSuckSFX, cartoonBounceSFX)

  Vec2 currentDirection{-1, 0};
  bool robotMoving = false;
  int collectedDirtCounter = 0;

  void Setup() override {
    On(robotToucher->onClick, [this] { StartRobotMove(); });
    OnEnter(robotTE, kDeflector, [this](auto deflector) { ChangeVelocity(deflector->Parent()); });
    OnEnter(robotTE, kPuddle, [this] { ExplosionTouch(true); });
    OnEnter(robotTE, kBomb, [this] { ExplosionTouch(false); });
    OnEnter(robotTE, kDirt, [this](auto dirt) { CleanDirt(dirt); });
    On(robotTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(kArea)) Mistake(0, 0.7f);
    });
  }

  void SetSpeed(float speed) { robotTE->Get<Rigidbody>()->velocity = currentDirection * speed; }

  void StartRobotMove() {
    if (robotMoving) return;
    robotMoving = true;
    // The route is planned before the start: once the robot runs, the bumpers stay where they
    // lie, and one still in hand is let go as if the finger had lifted. They are the stage's only
    // draggables.
    for (const Ref<Dragger>& bumper : GetObject()->GetAllInChildren<Dragger>()) {
      bumper->CancelDrag(true);
      bumper->Deactivate();
    }
    StartVacuumSound();
    SetSpeed(robotSpeed);
    ReplaceWith(buttonOff, buttonOn);
  }

  // A piece is a mirror that leans to the side in its name.
  void ChangeVelocity(const Ref<Object>& piece) {
    if (!robotMoving) return;
    Play(cartoonBounceSFX);
    const bool leansLeft = piece->Name().find("Left") != std::string::npos;
    currentDirection = Vec2{currentDirection.y, currentDirection.x} * (leansLeft ? -1.f : 1.f);
    robotTE->SetPosition(piece->Position());  // or each turn would take it further off the tiles
    SetSpeed(1);
  }

  void CleanDirt(const Ref<Object>& dirt) {
    Play(vacuumSuckSFX);
    dirt->Hide();
    if (++collectedDirtCounter != dirtContainer->ChildCount()) return;
    SetSpeed(0);
    StopVacuumSound();
    Complete(0.2f);
  }

  void ExplosionTouch(bool withSparks) {
    Mistake(0, 1.75f);
    StopVacuumSound();
    SetSpeed(0);
    StartRoutine(BreakDown(withSparks));
  }
};

REGISTER_COMPONENT(Level11Stage3);

}  // namespace pondero
