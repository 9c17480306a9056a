/*
 * Runs two movements side by side: tweens carry the robot, and Update carries the bullets from
 * velocities held per pool slot. Trigger events decide what becomes of the robot, and Fall, Dodge
 * and Disarm each kill its current tween before starting another. The lever arms the hole and
 * dodge triggers together, so which of them the robot's bottom meets decides between falling in
 * and stepping round. Fall completes the stage and KnockDown loses it; bullets affect neither.
 */
#include <cmath>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The robot walks at the agent, and bullets only bounce off it. The trap door in the floor can be
// slid under its way and opened with the lever, but a robot that sees the open hole coming steps
// round it: open it as the robot stands on it.
class Level119Stage2 : public Stage {
  static constexpr const char* ROBOT_IDLE_ANIM_STATE = "RobotIdle";
  static constexpr const char* AGENT_IDLE_ANIM_STATE = "AgentIdle";
  static constexpr const char* AGENT_GUN_ANIM_STATE = "AgentGun";
  static constexpr const char* AGENT_GUN_SHOOT_ANIM_STATE = "AgentGunShoot";
  static constexpr int kPoolSize = 5;
  // A ricochet leaves between -150 and 150 degrees, so the 60 degrees around straight left are
  // never taken.
  static constexpr float kRicochetDelay = 0.12f, kRicochetAngle = 150;
  // Where the floor meets the wall: the highest that the trap door can lie.
  static constexpr float kGroundBack = -1.8f;

  Sound robotBeepSFX, gunShotSFX, ricochetSFX, leverSFX, fallSFX, punchSFX, robotFailureSFX;
  Ref<Character> robotAnimator, agentAnimator;
  Ref<TriggerEmitter> agentTriggerEmitter, agentArmTriggerEmitter, robotTriggerEmitter,
      holeTriggerEmitter, robotBottomTriggerEmitter, robotDodgeHoleTriggerEmitter;
  Ref<Toucher> agentToucher, agentArmToucher;
  Ref<Dragger> holeDragger;
  Ref<Swiper> leverSwiper;
  List<Ref<Object>> bullets;
  Ref<Object> leverUp, leverDown, doorOpen, agentNeutralMouth;
  List<Ref<Object>> robotAfterDodgePath;
  Ref<Object> robotStart, robotEnd, barrelStart, barrelEnd, bulletStart, pageMask;
  Ref<Collider> pageBounds;
  float robotSpeed = 2, bulletSpeed = 5;
  FIELDS(Stage, robotBeepSFX, gunShotSFX, ricochetSFX, leverSFX, fallSFX, punchSFX, robotFailureSFX,
         robotAnimator, agentAnimator, agentTriggerEmitter, agentArmTriggerEmitter,
         robotTriggerEmitter, holeTriggerEmitter, robotBottomTriggerEmitter,
         robotDodgeHoleTriggerEmitter, agentToucher, agentArmToucher, holeDragger, leverSwiper,
         bullets, leverUp, leverDown, doorOpen, agentNeutralMouth, robotAfterDodgePath, robotStart,
         robotEnd, barrelStart, barrelEnd, bulletStart, pageMask, pageBounds, robotSpeed,
         bulletSpeed)

  Ref<Object> robot, agent;
  int currentBulletIndex = 0;
  // Slot i of both arrays belongs to bullets[i]; currentBulletIndex is the slot that the next shot
  // will use.
  std::array<Vec3, kPoolSize> bulletVelocities{};
  std::array<bool, kPoolSize> isBulletMoving{};
  bool isShooting = false;

  // The pool holds at most as many bullets as there are velocities and marks to go with them.
  int PoolSize() const { return std::min<int>(bullets.size(), kPoolSize); }

  void Prepare() override {
    Play(robotBeepSFX);
    robotAnimator->PlayAnimation(ROBOT_IDLE_ANIM_STATE);
    agentAnimator->PlayAnimation(AGENT_GUN_ANIM_STATE);
    robotAnimator->SetPosition(robotStart->Position());
  }

  void Setup() override {
    // Set first, since SetupRobotPath below already moves the robot, and the trigger handlers
    // compare against it.
    robot = robotAnimator->GetObject();
    agent = agentAnimator->GetObject();
    On(agentToucher->onPress, [this] { AgentFires(); });
    On(agentArmToucher->onPress, [this] { AgentFires(); });
    On(leverSwiper->swipeOptions.at(0).onSwiped, [this] { OnLever(); });
    On(robotTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      for (int i = 0; i < PoolSize(); ++i)
        if (bullets[i] == other->GetObject()) {
          BulletHitsRobot(i);
          return;
        }
    });
    SetupRobotHitsAgent();
    // A stay event goes on for as long as the two overlap, so a robot already standing there when
    // the lever is pulled is caught as well.
    On(holeTriggerEmitter->onTriggerStay2D, [this](Ref<Collider> other) {
      if (other->GetObject() == robotBottomTriggerEmitter->GetObject()) Fall();
    });
    On(robotDodgeHoleTriggerEmitter->onTriggerStay2D, [this](Ref<Collider> other) {
      if (other->GetObject() == robotBottomTriggerEmitter->GetObject()) Dodge();
    });
    // Off until OnLever, so the robot can walk over the closed door.
    holeTriggerEmitter->Deactivate();
    SetupRobotPath();
    SetupHole();
  }

  // The robot that reaches the agent disarms him at his arm, and knocks him down anywhere else.
  void SetupRobotHitsAgent() {
    On(agentArmTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == robot) Disarm();
    });
    // Knocked down, the agent falls through the robot again, after the mistake has ended the
    // attempt and with it what the attempt listens to.
    On(agentTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == robot) KnockDown();
    });
  }

  void SetupRobotPath() {
    robot->SetLocalPosition(robotStart->Position());
    // Speed based, so robotSpeed is in units per second, not a duration: at 2, a walk of 10 units
    // takes 5 s.
    LocalMove(robot, robotEnd->Position(), robotSpeed).SetSpeedBased().SetEase(Ease::Linear);
  }

  void SetupHole() {
    robotDodgeHoleTriggerEmitter->Deactivate();
    // It stays where it is put down, in the floor.
    DropToGroundWhenLetGo(*this, holeDragger, kGroundBack);
  }

  void AgentFires() {
    // One shot at a time. The test for an empty pool also protects the indexing and the modulo
    // below, which would otherwise divide by zero.
    if (isShooting || PoolSize() == 0) return;
    isShooting = true;
    Play(gunShotSFX);
    const float seconds = agentAnimator->PlayAnimationAndGetLength(AGENT_GUN_SHOOT_ANIM_STATE);
    Vec3 direction = barrelEnd->Position() - barrelStart->Position();
    const float length = direction.Length();
    // Brings the direction to length 1, so that bulletSpeed alone sets the pace. If the two barrel
    // points coincide, the direction stays zero instead of being divided by zero.
    direction = length > 1e-5f ? direction / length : Vec3{};
    // The barrel's angle in degrees, counter-clockwise from the x axis: a direction with equal
    // positive x and y gives 45.
    const float angle = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>;
    const int index = currentBulletIndex;
    const auto& bullet = bullets[index];
    bullet->SetAngles(Vec3{0, 0, angle});
    bullet->SetPosition(bulletStart->Position());
    bulletVelocities[index] = direction * bulletSpeed;
    isBulletMoving[index] = true;
    // The pool is used in a ring: with five bullets, the sixth shot takes slot 0 again, even if
    // that bullet is still in flight.
    currentBulletIndex = (currentBulletIndex + 1) % PoolSize();
    bullet->Show();
    WaitAndDo(seconds, [this] {
      // Disarm may have come during the clip. Returning here keeps the agent in the idle animation
      // it set, and leaves isShooting on.
      if (!agentToucher->IsActive() || !agentArmToucher->IsActive()) return;
      agentAnimator->PlayAnimation(AGENT_GUN_ANIM_STATE);
      isShooting = false;
    });
  }

  void Update() override {
    const Box bounds = pageBounds->Bounds();
    for (int i = 0; i < PoolSize(); ++i) {
      const auto& bullet = bullets[i];
      if (!isBulletMoving[i] || !bullet->IsActiveInHierarchy()) continue;
      // Scaled by the frame time, so the pace does not depend on the frame rate: at speed 5, a
      // frame of 0.02 s moves the bullet 0.1.
      bullet->SetPosition(bullet->Position() + bulletVelocities[i] * Time::Delta());
      // The bullet's position is tested as a point, so it is hidden once that point leaves the
      // page, not when its edge does.
      if (bounds.Contains(bullet->Position().XY())) continue;
      bulletVelocities[i] = {};
      isBulletMoving[i] = false;
      bullet->Hide();
    }
  }

  void BulletHitsRobot(int index) {
    // A bullet that has stopped keeps its slot but no longer bounces.
    if (!isBulletMoving[index]) return;
    Play(ricochetSFX);
    // The bullet keeps its course during this wait, up to 0.6 units at speed 5 and 0.12 s, so
    // bounces start from varying depths.
    WaitAndDo(Random::Range(0.f, kRicochetDelay), [this, index] {
      const float angle = Random::Range(-kRicochetAngle, kRicochetAngle);
      const float radians = angle * std::numbers::pi_v<float> / 180;
      bulletVelocities[index] = Vec3{std::cos(radians), std::sin(radians), 0} * bulletSpeed;
      bullets[index]->SetAngles(Vec3{0, 0, angle});
      isBulletMoving[index] = true;
    });
  }

  void OnLever() {
    Play(leverSFX);
    // Once open, the hole can no longer be slid: it has to be in place before the lever is pulled.
    holeDragger->Deactivate();
    leverUp->Hide();
    leverDown->Show();
    doorOpen->Show();
    holeTriggerEmitter->Activate();
    robotDodgeHoleTriggerEmitter->Activate();
  }

  void Fall() {
    Play(fallSFX);
    // Both triggers go off at once, because stay events would otherwise call this again on later
    // steps, or let Dodge pull the robot out of its fall.
    holeTriggerEmitter->Deactivate();
    robotDodgeHoleTriggerEmitter->Deactivate();
    pageMask->Hide();
    KillTweens(robot);
    LocalMoveBy(robot, Vec3{0, -3, 0}, 1.5f);
    Complete(1);
  }

  void Dodge() {
    // Turned off so that the dodge starts only once. The hole's own trigger stays on, so a path
    // that crossed it would still end in Fall.
    robotDodgeHoleTriggerEmitter->Deactivate();
    KillTweens(robot);
    List<Vec3> points;
    for (const auto& point : robotAfterDodgePath) points.push_back(point->Position());
    FollowLocalPath(robot, points, robotSpeed * 2).SetSpeedBased().SetEase(Ease::Linear);
  }

  void Disarm() {
    Play(punchSFX);
    Play(robotFailureSFX);
    agentAnimator->PlayAnimation(AGENT_IDLE_ANIM_STATE);
    agentNeutralMouth->Show();
    // Stops a second disarming; with both touchers off as well, the agent can fire no more.
    agentArmTriggerEmitter->Deactivate();
    agentArmToucher->Deactivate();
    agentToucher->Deactivate();
    KillTweens(robot);
    // Disarming does not end the stage. The robot goes on to the same end point at twice the
    // speed, and reaching the agent's own trigger calls KnockDown.
    LocalMove(robot, robotEnd->Position(), robotSpeed * 2).SetSpeedBased().SetEase(Ease::OutQuad);
  }

  void KnockDown() {
    Play(punchSFX);
    Play(robotFailureSFX);
    LocalJump(agent, agent->LocalPosition() + Vec3{-1.5f, -1, 0}, 1, 1, 1);
    LocalRotate(agent, Vec3{0, 0, 80}, 1);
    // The robot's tween is not killed here, unlike in the other outcomes.
    Mistake(0, 0);
  }
};

REGISTER_COMPONENT(Level119Stage2);

}  // namespace pondero
