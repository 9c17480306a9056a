/*
 * Cameras join a shared list when enabled and leave it only when Main() next prunes it, so the
 * last one still active wins.
 */
#include "engine/render/camera.h"

#include "engine/base/global.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Cameras {
  List<Ref<Camera>> enabled;
};

}  // namespace

Ref<Camera> Camera::Main() {
  List<Ref<Camera>>& enabled = Global<Cameras>().enabled;
  std::erase_if(enabled,
                [](const Ref<Camera>& camera) { return !camera || !camera->IsActiveAndEnabled(); });
  return enabled.empty() ? Object::Create("Main Camera", PersistentScene())->Add<Camera>()
                         : enabled.back();
}

Affine Camera::ScreenToWorld() const {
  const float scale = 2 * size / Screen::kHeight;
  Affine map = Affine::Pose({}, {0, 0, Angle()}, {scale, scale, 1});
  // Half the screen, scaled and turned, is taken off so that the screen's middle, not its corner,
  // lands on the camera's position.
  map.origin = Position().WithZ(0) - map.Direction(Screen::kSize / 2);
  return map;
}

void Camera::OnEnable() { Global<Cameras>().enabled.push_back(this); }

REGISTER_COMPONENT(Camera);

}  // namespace engine
