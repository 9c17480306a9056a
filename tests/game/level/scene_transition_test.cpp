/*
 * Writes small levels to disk and loads them through the scene manager, to check that neither art
 * nor world settings pass from one load to the next.
 */
#include <fstream>

#include "engine/assets/picture.h"
#include "engine/base/paths.h"
#include "engine/physics/physics.h"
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
  // Only a weak pointer is kept, as a strong one would itself hold the art in memory and the
  // expiry check below could never pass.
  const std::weak_ptr ball = Picture::Load("ball", folder).Source();
  Await(SceneTransitionManager::UnloadLevelSceneAsync());
  Step(2);
  // The reference must turn false by itself once the scene it points to is gone.
  EXPECT_FALSE(scene);
  EXPECT_TRUE(ball.expired());

  Await(SceneTransitionManager::LoadSceneAsync(level, true));
  EXPECT_TRUE(FindObject("ball")) << "the art is read again when the level comes back";
}

// Gravity is one for the whole world, and a stage may change it; the next level has its own.
TEST_F(SceneTransitionTest, EachLevelBeginsWithTheWorldsOwnGravity) {
  const std::filesystem::path folder = DataPath("level");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "scene.yaml")
      << "/ball: {Rigidbody: {type: Dynamic}, CircleCollider: 1}\n";
  const SceneReference level{"test", folder};

  Await(SceneTransitionManager::LoadSceneAsync(level, true));
  Physics::SetGravity({0, 0});
  // No unload is asked for in between, so loading must itself bring back the default gravity in
  // place of the zero set above.
  Await(SceneTransitionManager::LoadSceneAsync(level, true));
  EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
}

}  // namespace
}  // namespace pondero
