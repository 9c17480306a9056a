#include "levels/098/balloon_stage.h"

namespace pondero {

// The balloon drifts right and sinks; the sun, held near it, warms it and it rises instead, the
// more the nearer. The tree and the ground are in its way.
class Level98Stage1 : public Level98BalloonStage {
  Ref<Object> baloonStartPosition, baloonEndPosition;
  OptionalRef<Object> balloonRestingPosition;
  // Strokes over it while it sinks: gone while the sun lifts it, and once it is over the tree.
  OptionalRef<Object> balloonSinking;
  Ref<Dragger> sunDragger;
  Ref<TriggerEmitter> balloonTriggerEmitter, treeTriggerEmitter, groundTriggerEmitter;
  float driftDownSpeed = 0.5f;
  float sunInfluenceDistance = 3;
  float riseSpeed = 1;
  FIELDS(Level98BalloonStage, baloonStartPosition, baloonEndPosition, balloonRestingPosition,
         balloonSinking, sunDragger, balloonTriggerEmitter, treeTriggerEmitter,
         groundTriggerEmitter, driftDownSpeed, sunInfluenceDistance, riseSpeed)

  void Prepare() override { balloon->SetPosition(baloonStartPosition->Position()); }

  void Setup() override {
    StartWind();
    On(balloonTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (isLevelEnded) return;
      if (other->GetObject() != treeTriggerEmitter->GetObject()) return;
      MoveBy(balloon, {0.25f, -0.25f, 0}, 0.5f);
      Rotate(balloon, Vec3{0, 0, -15}, 0.5f);
      Crash();
    });
    On(groundTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!isLevelEnded && other->GetObject() == balloon) Crash();
    });
  }

  // The sun's lift takes the place of the sinking; the two never add up.
  void Fly(float dt) override {
    MoveBalloon({balloonHorizontalSpeed * dt, 0, 0});
    const auto sun =
        Influence(sunDragger->IsDragging(), sunDragger->GetObject(), sunInfluenceDistance);
    MoveBalloon({0, sun ? riseSpeed * *sun * dt : -driftDownSpeed * dt, 0});
    if (balloonSinking) balloonSinking->SetActive(!sun);
    ClampHeight();
    if (balloon->Position().x < baloonEndPosition->Position().x) return;
    if (balloonSinking) balloonSinking->Hide();
    // Its work done, the sun slips from the finger and goes home, clear of the balloon.
    sunDragger->CancelDrag(true);
    Succeed(balloonRestingPosition);
  }
};

REGISTER_COMPONENT(Level98Stage1);

}  // namespace pondero
