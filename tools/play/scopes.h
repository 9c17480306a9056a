#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {
class LevelStageBase;
}

namespace pondero::play {

// The current stage of the level being played, whatever its state. Empty outside a level.
Ref<LevelStageBase> RunningStage();
// The top popup that the player can see, if any.
Ref<Component> TopPopup();

// What has the player's attention, first things first: the top popup, the stage and the layout.
List<Ref<Component>> Scopes();

}  // namespace pondero::play
