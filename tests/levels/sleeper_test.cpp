#include "engine/base/paths.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// The top of the stage as it is drawn on the pad: above it, the paper hides what rises.
constexpr float kStageTop = 2.6f;
// The Z's rise and fade over this long, and start again.
constexpr double kSnorePeriod = 2.4;
constexpr double kLook = 0.05;

struct Sleeper {
  const char* level;
  const char* stage;
  const char* object;
  // The state a win or a lullaby puts the sleeper in; empty where the stage opens with her asleep.
  const char* state = "";
};

// Every character that sleeps or dozes somewhere in the game, Z's and all.
constexpr Sleeper kSleepers[] = {
    {"002", "Stage1", "character"},
    {"002", "Stage2", "character"},
    {"002", "Stage3", "character"},
    {"009", "Stage3", "bird"},
    {"010", "Stage2", "man", "ManSleeps"},
    {"018", "Stage3", "seat1/girl2Animator"},
    {"021", "Stage2", "man"},
    {"021", "Stage2", "bear", "BearSleeps"},
    {"028", "Stage1", "man", "ManSleeps"},
    {"028", "Stage2", "man", "ManSleeps"},
    {"028", "Stage3", "man", "ManSleeps"},
    {"030", "Stage4", "heads/first"},
    {"030", "Stage4", "heads/second"},
    {"030", "Stage4", "heads/peeker"},
    {"030", "Stage4", "heads/fourth"},
    {"035", "Stage4", "dog/dozing"},
    {"035", "Stage5", "bird2"},
    {"155", "Stage1", "woman", "WomanSleeps"},
};

using SleeperTest = EngineTest;

// No play script can show this: the Z's are drawn by the sleeper, and only a look at them tells.
TEST_F(SleeperTest, TheirZsStayInsideTheStageAsTheyRise) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  for (const auto& [level, stageName, object, state] : kSleepers) {
    SCOPED_TRACE(fmt::format("level {} {} {}", level, stageName, object));
    const auto scene = LoadSceneHidden(AssetPath(fmt::format("levels/{}/scene.yaml", level)));
    const auto stage = scene->Find(stageName)->Get<LevelStageBase>();
    const auto alone = CreateScene("alone");
    stage->SetParent(alone);
    stage->Show();
    const Ref<Object> sleeper = stage->GetObject()->Find(object);
    if (*state) sleeper->Get<CharacterAnimatorController>()->PlayAnimation(state);
    const Ref<Renderer> drawn = sleeper->Get<Renderer>();
    float highest = -kStageTop;
    for (double time = 0; time < kSnorePeriod; time += kLook) {
      Advance(kLook);
      highest = std::max(highest, drawn->Bounds().max.y);
    }
    EXPECT_LT(highest, kStageTop);
    DestroyNow(alone);
    DestroyNow(scene);
  }
}

}  // namespace
}  // namespace pondero
