#pragma once

#include "engine/scene/forward.h"
#include "game/libs/prelude.h"

// What a level asks for that a mouse cannot do by itself. It steers only the first-use help.
namespace pondero::PcLevelNeeds {

enum class Need { None, Shake, TurnRight, TurnLeft, UpsideDown, ByHand, Pinch, Together };

constexpr bool IsPhone(Need need) { return need >= Need::Shake && need <= Need::ByHand; }
constexpr bool IsMouse(Need need) { return need == Need::Pinch || need == Need::Together; }

// Told from the tools of all its stages.
Need Of(const Ref<Object>& scene);

}  // namespace pondero::PcLevelNeeds
