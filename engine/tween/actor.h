#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tweening.h"

namespace engine {

// A component that makes tweens: `Move(bat, hitRef, 0.25f).OnComplete([this] { ... });`.
class Actor : public Tweening<Component> {};

}  // namespace engine
