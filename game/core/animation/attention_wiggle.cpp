/*
 * Loops a tilt-and-swell tween over the object's resting pose. Play records a request that
 * outlives disabling, so OnEnable can start the loop again, while Stop withdraws it.
 */
#include "game/core/animation/attention_wiggle.h"

namespace pondero {

REGISTER_COMPONENT(AttentionWiggle);

AttentionWiggle::WigglePose AttentionWiggle::PoseAt(float progress, float tiltDegrees,
                                                    float peakScale, int swings) {
  progress = Clamp01(progress);
  // Strength rises smoothly from 0 to 1 and back. With the default fields, progress 0.125 gives
  // edge 0.5 and strength 0.5, so 6 degrees and scale 1.075.
  const float edge = Clamp01(std::min(progress, 1 - progress) / EDGE_SHARE);
  const float strength = edge * edge * (3 - 2 * edge);
  return {SinDegrees(progress * swings * 360) * strength * tiltDegrees,
          Lerp(1.f, peakScale, strength)};
}

void AttentionWiggle::Play() {
  EndLoop();
  _isRequested = true;
  if (IsActiveAndEnabled()) StartLoop();
}

void AttentionWiggle::Stop() {
  _isRequested = false;
  EndLoop();
}

void AttentionWiggle::OnEnable() {
  if (_isRequested && !IsPlaying()) StartLoop();
}

void AttentionWiggle::StartLoop() {
  // Taken afresh at each start, since EndLoop puts exactly this pose back.
  _restRotation = LocalAngles();
  _restScale = Scale();
  const auto apply = [this](float progress) {
    const WigglePose pose = PoseAt(progress, tiltDegrees, peakScale, swings);
    SetLocalAngles(_restRotation + Vec3(0, 0, pose.angle));
    SetScale(_restScale * pose.scale);
  };
  _loop = Sequence()
              .Append(TweenValue(0, 1, wiggleSeconds, apply).SetEase(Ease::Linear))
              .Wait(breakSeconds)
              .SetLoops(kForever)
              .SetDelay(startDelaySeconds);
}

void AttentionWiggle::EndLoop() {
  if (!IsPlaying()) return;
  _loop.Kill();
  SetLocalAngles(_restRotation);
  SetScale(_restScale);
}

}  // namespace pondero
