/*
 * Shakes a shared driver object by tween and copies its offset to the main camera on each update,
 * moving the canvas the opposite way. Both are placed relative to the rest positions stored in
 * OnCreate, so offsets never add up from one update or shake to the next.
 */
#include "game/core/animation/camera_shaker.h"

#include "engine/scene/scene.h"

namespace pondero {
namespace {

// The tween shakes this object, and the camera and the canvas copy it.
Ref<Object> SharedDriver() {
  constexpr const char* kName = "SharedShakeDriver";
  const Ref<Object> existing = PersistentScene()->Find(kName);
  return existing ? existing : Object::Create(kName, PersistentScene());
}

}  // namespace

REGISTER_COMPONENT(CameraShaker);

void CameraShaker::OnCreate() {
  _mainCamera = Camera::Main();
  _cameraDefaultPos = _mainCamera->LocalPosition();
  if (canvas) {
    _canvasDefaultAnchored = canvas->AnchoredPosition();
  } else {
    Log::Error("CameraShake: canvas is not assigned.");
  }
}

void CameraShaker::OnDestroy() {
  if (_currentShakeTween.IsActive() && _mainCamera)
    _mainCamera->SetLocalPosition(_cameraDefaultPos);
}

Tween CameraShaker::Shake(float duration, float strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut) {
  if (!_mainCamera || !canvas) {
    Log::Error("CameraShake: Cannot shake - {} is null!", _mainCamera ? "canvas" : "camera");
    return {};
  }
  // The old tween has to go before the driver is reset, or both would move the same driver.
  _currentShakeTween.Kill();
  const Ref<Object> driver = SharedDriver();
  driver->SetLocalPosition({});
  const auto follow = [this, driver, snapping] {
    const Vec2 offset = driver->LocalPosition();
    // Snapping rounds each axis to whole units: an offset of (0.6, -0.3) becomes (1, 0).
    Displace(snapping ? Vec2(std::round(offset.x), std::round(offset.y)) : offset);
  };
  // The final Displace({}) puts camera and canvas back exactly at rest, wherever the last update
  // left them.
  return _currentShakeTween =
             Actor::Shake(driver, duration, strength, {vibrato, randomness, fadeOut})
                 .OnUpdate(follow)
                 .OnComplete([this] { Displace({}); });
}

Task<Tween> CameraShaker::ShakeAsync(float duration, float strength, int vibrato, float randomness,
                                     bool snapping, bool fadeOut) {
  const Tween shake = Shake(duration, strength, vibrato, randomness, snapping, fadeOut);
  co_await shake;
  co_return shake;
}

// UI rides along with the camera, so it is moved back by as much as the camera has moved.
void CameraShaker::Displace(Vec2 offset) {
  if (!_mainCamera || !canvas) return;
  _mainCamera->SetLocalPosition(_cameraDefaultPos + offset);
  // Converted as a direction, so the camera's own position doesn't enter into it. An offset that
  // comes out as (20, 0) puts the canvas 20 to the left of its rest position.
  const Vec2 onScreen = _mainCamera->WorldToScreen().Direction(offset);
  canvas->SetAnchoredPosition(_canvasDefaultAnchored - onScreen);
}

}  // namespace pondero
