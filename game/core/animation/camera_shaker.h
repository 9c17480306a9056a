#pragma once

#include "engine/render/camera.h"
#include "engine/tween/actor.h"
#include "engine/ui/rect.h"
#include "game/libs/prelude.h"

namespace pondero {

// Shakes the camera, and moves a piece of UI so that it jolts on screen just as the world does.
class CameraShaker : public Actor {
 public:
  OptionalRef<Rect> canvas;
  FIELDS(Actor, canvas)

  // Takes over from a shake under way. Empty when there is nothing to shake.
  Tween Shake(float duration = 0.3f, float strength = 0.5f, int vibrato = 10, float randomness = 90,
              bool snapping = false, bool fadeOut = true);
  Task<Tween> ShakeAsync(float duration = 0.3f, float strength = 0.5f, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fadeOut = true);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Displace(Vec2 offset);

  Ref<Camera> _mainCamera;
  Vec3 _cameraDefaultPos;
  Vec2 _canvasDefaultAnchored;
  Tween _currentShakeTween;
};

}  // namespace pondero
