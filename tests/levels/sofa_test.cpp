#include "engine/base/paths.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// Where a stage may draw: the HUD has the rest of the pad.
constexpr Box kStage{{-2.7f, -3.4f}, {2.7f, 2.6f}};

using SofaTest = EngineTest;

// The sofa may be dragged anywhere on the floor; at each corner of it, the whole sofa still shows.
TEST_F(SofaTest, StaysInsideTheStageWhereverItIsDragged) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/038/scene.yaml"));
  const auto stage = level->Find("Stage3")->Get<LevelStageBase>();
  stage->SetParent(CreateScene("alone"));
  stage->Show();
  const Ref<Object> sofa = stage->GetObject()->Find("sofa");
  const Box floor = stage->GetObject()->Find("floor")->Get<Collider>()->Bounds();
  for (const Vec2 corner :
       {floor.min, floor.max, Vec2{floor.min.x, floor.max.y}, Vec2{floor.max.x, floor.min.y}}) {
    SCOPED_TRACE(fmt::format("at {} {}", corner.x, corner.y));
    sofa->SetPosition(Vec3(corner));
    Advance(0.05);
    const Box drawn = sofa->Get<Renderer>()->Bounds();
    EXPECT_TRUE(kStage.Contains(drawn.min) && kStage.Contains(drawn.max))
        << drawn.min.x << " " << drawn.min.y << " " << drawn.max.x << " " << drawn.max.y;
  }
}

}  // namespace
}  // namespace pondero
