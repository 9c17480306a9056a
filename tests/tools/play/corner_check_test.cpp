#include "tools/play/corner_check.h"

#include "tests/support/engine_test.h"

namespace pondero::play {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class CornerCheckTest : public EngineTest {};

// A picture counts where it shows something: one flat colour over the whole corner is as plain as
// the backdrop, and a ball whose box alone reaches there is clear of it.
TEST_F(CornerCheckTest, NamesAllButTheBackdropPlainFillsAndOpenAreasUnderTheButton) {
  const Box corner{{-2.7f, -3.6f}, {-1.5f, -2.45f}};
  const Ref<Object> level = Build(R"(
.ball: &ball {Sprite: {image: content/art/shapes#circle, size: 0.6}}
/Stage1:
  /backdrop: {Sprite: content/art/backdrops#beach, BoxCollider: [5.4, 6], /shell: {use: *ball, at: [-2, -3]}}
  /wall: {at: [0, -2], angle: 90, Sprite: {image: content/art/shapes#square, size: [8, 6], flipX: true}}
  /water: {at: [0, -3], Sprite: {image: content/art/shapes#square, size: [5.6, 1]}}
  /moon: {at: [-1.25, -2.2], Sprite: {image: content/art/shapes#circle, size: 0.6}}
  /key: {at: [-1.9, -2.9], Toucher: , BoxCollider: [0.6, 0.6]}
  /cup: {use: *ball, at: [-1.3, -2.6]}
  /clear: {use: *ball, at: [-1.1, -2.9], Toucher: }
  /hidden: {use: *ball, at: [-2, -3], active: false}
  /pinned: {at: [0, -2], /claw: {use: *ball, at: [-1.9, -0.8], Sprite: {enabled: false}}}
  /dropZone: {at: [0, -1], TriggerEmitter: , BoxCollider: [4, 4]}
  /hole: {at: [-1.8, -2.8], TriggerEmitter: , BoxCollider: [0.6, 0.6]}
  /cliff: {at: [-2.2, -3.2], Sprite: {image: content/art/shapes#square, size: [1.4, 1.2]}}
  /shelf: {at: [-2, -2.8], /backdrop: {use: *ball}}
)");
  EXPECT_THAT(
      ThingsInCorner(level->Find("Stage1"), corner),
      ElementsAre(HasSubstr("the picture of Stage1/backdrop/shell lies under the phone button"),
                  HasSubstr("the picture of Stage1/water"), HasSubstr("the touchable Stage1/key"),
                  HasSubstr("the picture of Stage1/cup"), HasSubstr("the touchable Stage1/hole"),
                  HasSubstr("the picture of Stage1/cliff"),
                  HasSubstr("the picture of Stage1/shelf/backdrop")));
}

TEST_F(CornerCheckTest, TheCornerIsTheButtonAboveTheHintButtonAndAMargin) {
  const Box corner = PhoneCorner();
  EXPECT_TRUE(corner.Contains({-2.1f, -3.0f}));  // where the button's middle is drawn
  EXPECT_NEAR(corner.max.x, -1.5f, 0.02f);
  EXPECT_NEAR(corner.max.y, -2.44f, 0.02f);
}

// A listed stage's findings pass until it is clear; then its line must go, as must one for a stage
// that its level does not have.
TEST_F(CornerCheckTest, TheListOfKnownStagesOnlyShrinks) {
  CornerList list({"045/Stage4", "045/Stage5", "045/Stage9", "046/Stage1"});
  EXPECT_THAT(list.Judge("045/Stage4", {"the picture of Stage4/cliff"}), IsEmpty());
  EXPECT_THAT(list.Judge("045/Stage1", {"the picture of Stage1/box"}),
              ElementsAre("the picture of Stage1/box"));
  EXPECT_THAT(list.Judge("045/Stage5", {}),
              ElementsAre(HasSubstr("take 045/Stage5 off content/level/phone_corner.yaml")));
  EXPECT_THAT(list.Unjudged({"045"}),
              ElementsAre(HasSubstr("levels/045/scene.yaml has no Stage9")));
}

}  // namespace
}  // namespace pondero::play
