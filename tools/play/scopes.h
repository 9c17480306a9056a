#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {
class LevelStageBase;
}

namespace pondero::play {

// The current stage of the level being played, whatever its state. Empty outside a level.
Ref<LevelStageBase> RunningStage();
// The top stand-in for an ad, the store or the like, if any.
Ref<Component> TopCard();
// The top popup that the player can see, if any.
Ref<Component> TopPopup();
// Whether the game is keeping all input out, as it does while something plays out.
bool IsInputBlocked();

bool IsStagePlayable();
// Whether that level, and that stage of it if one is given, is loaded.
bool IsIn(const std::string& levelID, std::optional<int> stageNo = {});
// For a failure's report.
std::string DescribeSituation();

// What has the player's attention, first things first: the top card and popup, the stage and the
// layout.
List<Ref<Component>> Scopes();

}  // namespace pondero::play
