#pragma once

#include <optional>

#include "levels/kit/stage.h"

namespace pondero {

// A balloon that flies from left to right by itself, under a looping wind, and is steered only by
// what the player holds near it. Each stage moves it every frame with its own speeds and helpers,
// and every crash is mistake 1. Once the stage is decided, a balloon still rocking or drifting
// into something crashes no more.
class Level98BalloonStage : public Stage {
 protected:
  Ref<Object> balloon;
  // Strokes beneath it while it climbs; gone once the stage is won.
  OptionalRef<Object> balloonRising;
  // Drawn ahead of it, where it and the plane are headed; gone too once the stage is won.
  OptionalRef<Object> flightPaths;
  float balloonHorizontalSpeed = 1;
  float maxBalloonHeight = 1.7f;
  bool isLevelEnded = false;
  Sound windLoopSFX, balloonCrashSFX;
  FIELDS(Stage, balloon, balloonRising, flightPaths, balloonHorizontalSpeed, maxBalloonHeight,
         isLevelEnded, windLoopSFX, balloonCrashSFX)

  SoundHandle _windLoopSound;

  // The stage's own motion for one frame.
  virtual void Fly(float dt) = 0;

  // The stage is shown while the page before it still falls; the balloon sets off only once the
  // player can reach for something.
  void Update() override {
    if (!isLevelEnded && IsPlaying()) Fly(Time::Delta());
  }

  void StartWind() { _windLoopSound = Audio::Play(windLoopSFX); }

  void StopWindSound() {
    if (_windLoopSound.IsPlaying()) _windLoopSound.Stop();
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    StopWindSound();
  }

  // How strongly a helper held within `reach` of the balloon acts on it: fully right on it, less
  // and less further off. Nothing while it is not held, or from the edge of its reach on.
  std::optional<float> Influence(bool isHeld, const Ref<Object>& helper, float reach) const {
    const float d = (balloon->Position() - helper->Position()).Length();
    if (!isHeld || d >= reach) return std::nullopt;
    return 1 - d / reach;
  }

  void MoveBalloon(Vec3 offset) { balloon->SetPosition(balloon->Position() + offset); }

  // The clamp comes after every move of the frame.
  void ClampHeight() {
    const Vec3 at = balloon->Position();
    if (at.y > maxBalloonHeight) balloon->SetPosition(at.WithY(maxBalloonHeight));
  }

  void HideTraces() {
    if (balloonRising) balloonRising->Hide();
    if (flightPaths) flightPaths->Hide();
  }

  void Succeed() {
    isLevelEnded = true;
    HideTraces();
    Complete(0);
  }

  // Won, the balloon glides to where it comes to rest, if it has such a place, and the stage is
  // reported won once it is there.
  void Succeed(const OptionalRef<Object>& restingPlace) {
    if (!restingPlace) return Succeed();
    constexpr float kSeconds = 1.2f;
    HideTraces();
    LocalMove(balloon, restingPlace->LocalPosition(), kSeconds).SetEase(Ease::InOutQuad);
    isLevelEnded = true;
    Complete(kSeconds);
  }

  void Crash() {
    Play(balloonCrashSFX);
    isLevelEnded = true;
    Mistake(1, 0);
  }
};

}  // namespace pondero
