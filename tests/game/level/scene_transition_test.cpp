#include <fstream>

#include "engine/assets/picture.h"
#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "game/level/loading/scene_transition_manager.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using SceneTransitionTest = EngineTest;

TEST_F(SceneTransitionTest, AnUnloadedLevelLeavesNoneOfItsArtBehind) {
  const std::filesystem::path folder = DataPath("level");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "art.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg"><circle id="ball" r="20"/></svg>)";
  std::ofstream(folder / "scene.yaml") << "/ball: {Sprite: ball}\n";
  const SceneReference level{"test", folder};

  const Ref<Object> scene = Await(SceneTransitionManager::LoadSceneAsync(level, true));
  const std::weak_ptr ball = Picture::Load("ball", folder).Source();
  Await(SceneTransitionManager::UnloadLevelSceneAsync());
  Step(2);
  EXPECT_FALSE(scene);
  EXPECT_TRUE(ball.expired());

  Await(SceneTransitionManager::LoadSceneAsync(level, true));
  EXPECT_TRUE(FindObject("ball")) << "the art is read again when the level comes back";
}

}  // namespace
}  // namespace pondero
