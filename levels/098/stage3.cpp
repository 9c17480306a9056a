#include <utility>

#include "levels/098/balloon_stage.h"

namespace pondero {

// The balloon drifts right and rises, and a fast plane flies left across its way. The moon's tip
// pops it: it drops and shoots off three times as fast. Tapped three times the volcano erupts, and
// from then on lifts the balloon when it is near.
class Level98Stage3 : public Level98BalloonStage {
  Ref<Object> plane;
  Ref<Object> balloonStartPosition, balloonEndPosition, planeStartPosition;
  // Where it comes to rest once past the plane: by the flag.
  OptionalRef<Object> balloonLandingPosition;
  Ref<Dragger> volcanoDragger;
  // Only a click taps it: a hold or a pinch through the mouse's wheel ends its drag in place too.
  Ref<Toucher> volcanoToucher;
  Ref<TriggerEmitter> balloonTopTriggerEmitter, balloonBottomTriggerEmitter;
  Ref<TriggerEmitter> planeTriggerEmitter, moonTriggerEmitter, volcanoTriggerEmitter,
      groundTriggerEmitter;
  Ref<Object> balloonPopEffect, lavaDropEffect;
  // Its shut eyes and zeds, gone once it erupts; a zed goes at each tap before.
  OptionalRef<Object> volcanoDozing;
  // What it dreams of as it sleeps: a balloon riding its hot air. Awake, the dream comes true.
  OptionalRef<Object> volcanoDream;
  // The balloon's picture, which sags a little as its air escapes.
  OptionalRef<Object> balloonLook;
  // Shown in its place once pricked: sagging and torn.
  OptionalRef<Object> balloonPopped;
  OptionalRef<Object> balloonPatch;
  // The pin on the moon's thread, and the same pin stuck in the crown it has pricked.
  OptionalRef<Object> moonNeedle, balloonNeedle;
  List<Ref<Object>> zeds;
  float balloonVerticalSpeed = 0.8f;
  float planeSpeed = 3;
  float fallSpeed = 2;
  float volcanoInfluenceDistance = 3, volcanoRiseSpeed = 2;
  int requiredVolcanoClicks = 3;
  bool isBalloonPopped = false, isVolcanoActive = false;
  int volcanoClickCount = 0;
  bool _isClicked = false;
  Vec3 _volcanoTakenAt;  // in the world, where the press took it
  Sound volcanoExplosionSFX;
  FIELDS(Level98BalloonStage, plane, balloonStartPosition, balloonEndPosition, planeStartPosition,
         volcanoDragger, volcanoToucher, balloonTopTriggerEmitter, balloonBottomTriggerEmitter,
         planeTriggerEmitter, moonTriggerEmitter, volcanoTriggerEmitter, groundTriggerEmitter,
         balloonPopEffect, lavaDropEffect, balloonVerticalSpeed, planeSpeed, fallSpeed,
         volcanoInfluenceDistance, volcanoRiseSpeed, requiredVolcanoClicks, isBalloonPopped,
         isVolcanoActive, volcanoClickCount, volcanoExplosionSFX, volcanoDozing, zeds, balloonLook,
         balloonPopped, balloonPatch, balloonLandingPosition, volcanoDream, moonNeedle,
         balloonNeedle)

  void Prepare() override {
    balloon->SetPosition(balloonStartPosition->Position());
    plane->SetPosition(planeStartPosition->Position());
  }

  void Setup() override {
    StartWind();
    On(balloonTopTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (isLevelEnded) return;
      const auto thing = other->GetObject();
      if (thing == planeTriggerEmitter->GetObject()) {
        Play(balloonCrashSFX);
        isLevelEnded = true;
        Rotate(balloon, Vec3{0, 0, 10}, 1).OnComplete([this] {
          Rotate(balloon, Vec3{0, 0, -10}, 1);
        });
        Mistake(1, 0);
      } else if (thing == moonTriggerEmitter->GetObject() && !isBalloonPopped) {
        isBalloonPopped = true;
        if (balloonRising) balloonRising->Hide();
        balloonPopEffect->SetPosition(moonTriggerEmitter->Position());
        balloonPopEffect->Show();
        if (moonNeedle && balloonNeedle) {
          moonNeedle->Hide();
          balloonNeedle->Show();
        }
        if (balloonPopped) {
          if (balloonLook) balloonLook->Hide();
          balloonPopped->Show();
        } else if (balloonLook) {
          ScaleTo(balloonLook, Vec3{0.92f, 0.82f, 1}, 0.4f);
        }
      }
    });
    On(balloonBottomTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (isLevelEnded) return;
      const auto thing = other->GetObject();
      if (thing == volcanoTriggerEmitter->GetObject() || thing == groundTriggerEmitter->GetObject())
        Crash();
    });
    On(volcanoDragger->onDragStarted, [this] {
      _isClicked = false;
      _volcanoTakenAt = volcanoDragger->Position();
    });
    // A click is heard before the drag's end.
    On(volcanoToucher->onClick, [this] { _isClicked = true; });
    On(volcanoDragger->onDragEnded, [this] { OnVolcanoDragEnded(); });
  }

  // A tap leaves the volcano where it stood; a move makes where it is dropped its new place. The
  // two are told apart by where the press took it, in the world: its home is kept in its parent's
  // space.
  void OnVolcanoDragEnded() {
    const Vec3 moved = volcanoDragger->Position() - _volcanoTakenAt;
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= 1e-10f) {
      volcanoDragger->UpdateAutoResetPosition();
      return;
    }
    if (isVolcanoActive || !std::exchange(_isClicked, false)) return;
    if (volcanoClickCount < static_cast<int>(zeds.size())) zeds[volcanoClickCount]->Hide();
    if (++volcanoClickCount < requiredVolcanoClicks) return;
    Play(volcanoExplosionSFX);
    isVolcanoActive = true;
    lavaDropEffect->Show();
    if (volcanoDozing) volcanoDozing->Hide();
    if (volcanoDream) volcanoDream->Hide();
  }

  void Fly(float dt) override {
    MoveBalloon(isBalloonPopped ? Vec3(3 * balloonHorizontalSpeed, -fallSpeed, 0) * dt
                                : Vec3(balloonHorizontalSpeed, balloonVerticalSpeed, 0) * dt);
    if (isVolcanoActive) {
      if (const auto lava = Influence(true, volcanoDragger->GetObject(), volcanoInfluenceDistance))
        MoveBalloon({0, volcanoRiseSpeed * *lava * dt, 0});
    }
    plane->SetPosition(plane->Position() - Vec3(planeSpeed * dt, 0, 0));
    ClampHeight();
    if (balloon->Position().x >= balloonEndPosition->Position().x) {
      // Past the plane, the volcano's hot air fills the envelope again.
      // The pin is out and the hole it made patched.
      if (isBalloonPopped && balloonPopped && balloonLook) {
        balloonPopped->Hide();
        balloonLook->Show();
        if (balloonNeedle) balloonNeedle->Hide();
        if (balloonPatch) balloonPatch->Show();
        PunchScale(balloonLook, 0.15f, 0.5f, 4);
      }
      // The plane flies on out of the picture.
      MoveBy(plane, {-4, 0, 0}, 1.2f);
      Succeed(balloonLandingPosition);
    }
  }
};

REGISTER_COMPONENT(Level98Stage3);

}  // namespace pondero
