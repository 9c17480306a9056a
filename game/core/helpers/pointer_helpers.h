#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/libs/prelude.h"

// What the interaction tools ask about the camera and the pointer.
namespace pondero::Helpers {

inline decltype(auto) MainCamera() { return Camera::Main(); }
// Whatever takes hits in a canvas counts as lying on the UI layer.
inline bool IsMouseOverUI() { return Input::IsPointerOverUi(); }
inline Vec2 GetMousePos() { return Input::PointerWorldPosition(); }

}  // namespace pondero::Helpers
