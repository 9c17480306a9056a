#pragma once

#include "engine/async/task.h"
#include "engine/scene/forward.h"
#include "game/level/progress/level_scene_set.h"

// Keeps at most one level scene loaded.
namespace pondero::SceneTransitionManager {

// Unloads the level that is still there first. Returns the scene's root.
Task<Ref<Object>> LoadSceneAsync(SceneReference reference, bool activateOnLoad);
Task<> UnloadLevelSceneAsync();
// True while the level's objects run their last hooks.
bool IsUnloadingScene();

}  // namespace pondero::SceneTransitionManager
