#include "tools/play/corner_check.h"

#include "tests/support/engine_test.h"

namespace pondero::play {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CornerCheckTest : public EngineTest {};

TEST_F(CornerCheckTest, NamesWhatLiesUnderTheButtonButNotSceneryOrOpenAreas) {
  const Box corner{{-2.7f, -3.6f}, {-1.5f, -2.45f}};
  const Ref<Object> level = Build(R"(
.ball: &ball {Sprite: {image: content/art/shapes#circle, size: 0.6}}
/Stage1:
  /floor: {at: [0, -3], Sprite: {image: content/art/shapes#square, size: [5.6, 1]}}
  /key: {at: [-1.9, -2.9], Toucher: , BoxCollider: [0.6, 0.6]}
  /cup: {use: *ball, at: [-1.3, -2.6]}
  /clear: {use: *ball, at: [-1.1, -2.9], Toucher: }
  /hidden: {use: *ball, at: [-2, -3], active: false}
  /pinned: {at: [0, -2], /claw: {use: *ball, at: [-1.9, -0.8], Sprite: {enabled: false}}}
  /dropZone: {at: [0, -1], TriggerEmitter: , BoxCollider: [4, 4]}
  /hole: {at: [-1.8, -2.8], TriggerEmitter: , BoxCollider: [0.6, 0.6]}
  /cliff: {at: [-2.2, -3.2], Sprite: {image: content/art/shapes#square, size: [1.4, 1.2]}}
)");
  EXPECT_THAT(
      ThingsInCorner(level->Find("Stage1"), corner),
      ElementsAre(HasSubstr("the touchable Stage1/key lies under the phone button"),
                  HasSubstr("the picture of Stage1/cup"), HasSubstr("the touchable Stage1/hole")));
}

TEST_F(CornerCheckTest, TheCornerIsTheButtonAboveTheHintButtonAndAMargin) {
  const Box corner = PhoneCorner();
  EXPECT_TRUE(corner.Contains({-2.1f, -3.0f}));  // where the button's middle is drawn
  EXPECT_NEAR(corner.max.x, -1.5f, 0.02f);
  EXPECT_NEAR(corner.max.y, -2.44f, 0.02f);
}

}  // namespace
}  // namespace pondero::play
