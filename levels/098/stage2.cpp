#include "levels/098/balloon_stage.h"

namespace pondero {

// The balloon drifts right and rises slowly while a plane flies left across its way. The sun held
// near lifts it, the cloud held near pushes it down; it must arrive high enough.
class Level98Stage2 : public Level98BalloonStage {
  Ref<Object> plane;
  Ref<Object> balloonStartPosition, balloonEndPosition, planeStartPosition;
  // Where it comes to rest once over the hill: beside the flag, clear of it.
  OptionalRef<Object> balloonRestingPosition;
  Ref<Dragger> sunDragger, cloudDragger;
  Ref<TriggerEmitter> balloonTriggerEmitter, planeTriggerEmitter, treeTriggerEmitter,
      groundTriggerEmitter;
  float balloonVerticalSpeed = 0.5f;
  float planeSpeed = 2;
  float sunInfluenceDistance = 3, riseSpeed = 1;
  float cloudInfluenceDistance = 3, cloudPushDownSpeed = 0.8f;
  FIELDS(Level98BalloonStage, plane, balloonStartPosition, balloonEndPosition,
         balloonRestingPosition, planeStartPosition, sunDragger, cloudDragger,
         balloonTriggerEmitter, planeTriggerEmitter, treeTriggerEmitter, groundTriggerEmitter,
         balloonVerticalSpeed, planeSpeed, sunInfluenceDistance, riseSpeed, cloudInfluenceDistance,
         cloudPushDownSpeed)

  void Prepare() override {
    balloon->SetPosition(balloonStartPosition->Position());
    plane->SetPosition(planeStartPosition->Position());
  }

  void Setup() override {
    StartWind();
    On(balloonTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (isLevelEnded) return;
      const auto thing = other->GetObject();
      if (thing == planeTriggerEmitter->GetObject()) {
        Rotate(balloon, Vec3{0, 0, 15}, 0.5f);
        Crash();
      } else if (thing == treeTriggerEmitter->GetObject()) {
        MoveBy(balloon, {0.25f, -0.25f, 0}, 0.5f);
        Rotate(balloon, Vec3{0, 0, -15}, 0.5f);
        Crash();
      }
    });
    On(groundTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!isLevelEnded && other->GetObject() == balloon) Crash();
    });
  }

  // Sun and cloud may both act in one frame.
  void Fly(float dt) override {
    MoveBalloon(Vec3(balloonHorizontalSpeed, balloonVerticalSpeed, 0) * dt);
    const auto sun =
        Influence(sunDragger->IsDragging(), sunDragger->GetObject(), sunInfluenceDistance);
    const auto cloud =
        Influence(cloudDragger->IsDragging(), cloudDragger->GetObject(), cloudInfluenceDistance);
    if (sun) MoveBalloon({0, riseSpeed * *sun * dt, 0});
    if (cloud) MoveBalloon({0, -cloudPushDownSpeed * *cloud * dt, 0});
    plane->SetPosition(plane->Position() - Vec3(planeSpeed * dt, 0, 0));
    ClampHeight();
    const Vec3 at = balloon->Position(), goal = balloonEndPosition->Position();
    if (at.x < goal.x || at.y < std::min(goal.y, maxBalloonHeight)) return;
    // Over the hill, what is still held goes home, clear of the balloon.
    sunDragger->CancelDrag(true);
    cloudDragger->CancelDrag(true);
    Succeed(balloonRestingPosition);
  }
};

REGISTER_COMPONENT(Level98Stage2);

}  // namespace pondero
