#include "game/level/loading/scene_transition_manager.h"

#include <fmt/format.h>

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/libs/tasks/memory_cleaner.h"

namespace pondero::SceneTransitionManager {
namespace {

struct State {
  Ref<Object> sceneInstance;
  bool isUnloadingScene = false;
};

}  // namespace

Task<Ref<Object>> LoadSceneAsync(SceneReference reference, bool activateOnLoad) {
  co_await UnloadLevelSceneAsync();
  Ref<Object>& scene = Global<State>().sceneInstance;
  try {
    scene = LoadSceneHidden(reference.folder / "scene.yaml");
  } catch (const Error& cause) {
    throw InvalidOperationError(
        fmt::format("Level scene {0} failed to load. {1}", reference.RuntimeKey, cause.what()));
  }
  Physics::ResetSettings();
  scene->SetName("Level");
  scene->SetActive(activateOnLoad);
  co_return scene;
}

Task<> UnloadLevelSceneAsync() {
  State& state = Global<State>();
  if (!state.sceneInstance) co_return;
  state.isUnloadingScene = true;
  const Ref<Object> scene = state.sceneInstance;
  Destroy(scene);
  // Asked for between two frames, the destruction takes until the end of the next one.
  while (scene) co_await NextFrame();
  state.isUnloadingScene = false;
  // What only the level used, such as its art, goes with it.
  MemoryCleaner::CleanUp();
}

bool IsUnloadingScene() { return Global<State>().isUnloadingScene; }

}  // namespace pondero::SceneTransitionManager
