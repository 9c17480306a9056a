#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// The screen point at the middle of a thing, if a press there would land on it.
std::optional<Vec2> OpenMiddle(const Ref<Object>& object);

// Those of the buttons that can be pressed just now.
List<Vec2> OpenButtons();

// Where the top popup, a page that goes on at a tap anywhere such as a reward's, takes one now.
std::optional<Vec2> OnwardTap();

}  // namespace pondero::play
