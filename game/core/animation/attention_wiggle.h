#pragma once

#include "engine/tween/actor.h"
#include "game/libs/prelude.h"

namespace pondero {

// Wiggles its object now and then, to draw the eye. It rests while disabled.
class AttentionWiggle : public Actor {
 public:
  // The share of a wiggle, at each end, over which it fades in and out.
  static constexpr float EDGE_SHARE = 0.25f;

  struct WigglePose {
    float angle, scale;
  };

  float tiltDegrees = 12;
  float peakScale = 1.15f;
  int swings = 2;
  float wiggleSeconds = 0.6f;
  float breakSeconds = 2.5f;
  float startDelaySeconds = 0.5f;
  FIELDS(Actor, tiltDegrees, peakScale, swings, wiggleSeconds, breakSeconds, startDelaySeconds)

  static WigglePose PoseAt(float progress, float tiltDegrees, float peakScale, int swings);

  void Play();
  void Stop();
  bool IsPlaying() const { return _loop.IsActive(); }

  void OnEnable() override;
  void OnDisable() override { EndLoop(); }

 private:
  void StartLoop();
  void EndLoop();

  bool _isRequested = false;
  Tween _loop;
  Vec3 _restRotation, _restScale;
};

}  // namespace pondero
