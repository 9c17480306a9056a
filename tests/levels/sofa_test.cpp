#include "engine/base/paths.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// Where a stage may draw: the HUD has the rest of the pad, and the phone button this corner of it.
constexpr Box kStage{{-2.7f, -3.4f}, {2.7f, 2.6f}};
constexpr Box kPhoneButton{{-2.7f, -3.4f}, {-1.65f, -2.6f}};

struct Furniture {
  const char* object;
  const char* bounds;  // what its dragger keeps its pivot inside
};

// What may be left anywhere on the floor of the gangsters' room.
constexpr Furniture kFurniture[] = {{"sofa", "floor"}, {"carpet", "rugRoom"}};

using SofaTest = EngineTest;

// At each corner of where it may be dragged, the whole of it shows, and the phone button hides none
// of it.
TEST_F(SofaTest, StaysInsideTheStageAndClearOfThePhoneButtonWhereverItIsDragged) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/038/scene.yaml"));
  const auto stage = level->Find("Stage3")->Get<LevelStageBase>();
  stage->SetParent(CreateScene("alone"));
  stage->Show();
  for (const auto& [object, bounds] : kFurniture) {
    const Ref<Object> thing = stage->GetObject()->Find(object);
    const Box room = stage->GetObject()->Find(bounds)->Get<Collider>()->Bounds();
    for (const Vec2 corner :
         {room.min, room.max, Vec2{room.min.x, room.max.y}, Vec2{room.max.x, room.min.y}}) {
      SCOPED_TRACE(fmt::format("{} at {} {}", object, corner.x, corner.y));
      thing->SetPosition(Vec3(corner));
      Advance(0.05);
      const Box drawn = thing->Get<Renderer>()->Bounds();
      const std::string box =
          fmt::format("{} {} {} {}", drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y);
      EXPECT_TRUE(kStage.Contains(drawn.min) && kStage.Contains(drawn.max)) << box;
      EXPECT_TRUE(drawn.Intersection(kPhoneButton).IsEmpty()) << box;
    }
  }
}

}  // namespace
}  // namespace pondero
