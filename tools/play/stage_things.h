#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero {
class LevelStageBase;
}

namespace pondero::play {

// What of a stage a player can put a hand on, in world units.
struct StageThing {
  Ref<Object> object;
  std::string path;  // from the stage, as a script names it
  Vec2 middle;       // where a press lands on it, if one does
  bool isDraggable = false;
  bool isGoal = false;  // feels what touches it
};

struct StageView {
  Box card;    // the card, where the stage is drawn
  Box screen;  // what a press can reach
  std::vector<StageThing> things;
};

StageView LookAt(const Ref<LevelStageBase>& stage);

// As a script names it, from the stage down, wherever it has been put since.
std::string PathFrom(const Ref<LevelStageBase>& stage, const Ref<Object>& object);

// A world point where a press lands on the object or on something of it, if there is one.
std::optional<Vec2> OpenSpot(const Ref<Object>& object);

// Whether there is such a thing, its tool lets the player move it, and it is not on the move
// already.
bool IsDraggableNow(const Ref<Object>& object);
// Let go and come to rest.
bool IsResting(const Ref<Object>& object);

}  // namespace pondero::play
