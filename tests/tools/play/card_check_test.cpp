/*
 * Builds small stages from scene text and checks which of their things are reported as cut by the
 * card's edge or covered by the HUD. The first test goes through the whole report, the second
 * through the judgement of a single picture that takes a transform into the stage's space. The
 * last checks the HUD's boxes against the card's own box.
 */
#include "tools/play/card_check.h"

#include "engine/render/renderer.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/engine_test.h"

namespace pondero::play {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

// A stage with one field for an object, to stand for things that a stage works with though they
// cannot be touched.
struct PropStage : LevelStageBase {
  Ref<Object> lamp;
  FIELDS(LevelStageBase, lamp)
  void Setup() override {}
};
REGISTER_COMPONENT(PropStage);

class CardCheckTest : public EngineTest {};

TEST_F(CardCheckTest, NamesWhatTheCardCutsOfWhatIsTouchedOrWorkedWith) {
  // The lamp and the branch both stick out on the right without a Toucher, but only the lamp is a
  // field of the stage, so only it is expected. The lamp reaches x 2.5 + 0.3 = 2.8, while `inside`
  // ends at 2.4 and `onItsWay` begins at 3.3, wholly beyond the edge. The area of `bigHitArea`
  // reaches 2.9 but its picture ends at 2.3, and `wallArea` has no picture at all. The guard's
  // picture belongs to its child, yet the guard is the one named.
  const Ref<Object> level = Build(R"(
.ball: &ball {Sprite: {image: content/art/shapes#circle, size: 0.6}}
/Stage1:
  PropStage:
  /backdrop: {at: [0, -0.4], Sprite: {image: content/art/shapes#square, size: [5.6, 6.2]}}
  /branch: {use: *ball, at: [2.6, 1]}
  /lamp: {use: *ball, at: [2.5, 0]}
  /key: {use: *ball, at: [0, 2.5], Toucher: }
  /inRoundedCorner: {at: [2.55, 2.5], Toucher: , Sprite: {image: content/art/shapes#square, size: 0.3}}
  /guard: {at: [-2.5, -1], Toucher: , BoxCollider: [0.8, 1.6], /body: {use: *ball}}
  /inside: {use: *ball, at: [2.1, 2], Toucher: }
  /onItsWay: {use: *ball, at: [3.6, 0], Toucher: }
  /floor: {at: [0, -3.3], Toucher: , Sprite: {image: content/art/shapes#square, size: [5.6, 0.6]}}
  /hidden: {use: *ball, at: [0, -3.4], active: false, Toucher: }
  /wallArea: {at: [2.7, 0], Toucher: , BoxCollider: [1, 3]}
  /bigHitArea: {use: *ball, at: [2, -1], Toucher: , BoxCollider: [1.8, 1.8]}
)");
  // ElementsAre also checks the order, which here is that of the scene text, and fails on any
  // further finding.
  EXPECT_THAT(
      ThingsOffCard(level->Find("Stage1"), HudPieces()),
      ElementsAre(
          AllOf(Field(&OffCard::path, "Stage1/lamp"),
                Field(&OffCard::fault, AllOf(HasSubstr("the picture of Stage1/lamp is cut by the "
                                                       "card's edge (x 2."),
                                             Not(HasSubstr("HUD"))))),
          Field(&OffCard::fault, AllOf(HasSubstr("the touchable Stage1/key is cut"),
                                       HasSubstr("under the HUD's questionText"))),
          Field(&OffCard::path, "Stage1/inRoundedCorner"), Field(&OffCard::path, "Stage1/guard")));
}

// A picture is cut with ink on the card itself and beyond it: not one slid away but for the breadth
// of an outline, nor one that shows only within a mask.
TEST_F(CardCheckTest, APictureIsCutWithInkOnTheCardAndBeyondIt) {
  // `cut` spans x 2.1 to 3.1, across the edge. `slidAway` spans -3.72 to -2.72, and `masked`
  // sticks out as far as `cut` does.
  const Ref<Object> level = Build(R"(
.square: &square {image: content/art/shapes#square, size: 1}
/Stage1:
  PropStage: {lamp: cut}
  /cut: {at: [2.6, 0], Sprite: *square}
  /slidAway: {at: [-3.22, 0], Sprite: *square}
  /masked: {at: [2.6, 1.2], Sprite: {image: content/art/shapes#square, size: 1, mask: inside}}
)");
  const Ref<Object> stage = level->Find("Stage1");
  // Takes world positions into the stage's own space.
  const Affine toStage = stage->LocalToWorld().Inverse();
  const auto isCut = [&](const char* name) {
    return CutByCard(stage->Find(name)->Get<Renderer>(), toStage).has_value();
  };
  EXPECT_TRUE(isCut("cut"));
  EXPECT_FALSE(isCut("slidAway"));
  EXPECT_FALSE(isCut("masked"));
}

TEST_F(CardCheckTest, TheHudLiesAroundTheCard) {
  const std::vector<HudPiece> hud = HudPieces();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(hud.empty());
  // The card is shrunk by 0.01 on each side, so that a piece which merely touches its edge does
  // not count as overlapping.
  for (const auto& [name, box] : hud)
    EXPECT_FALSE(box.Overlaps(StageCard::kBox.Grown(-0.01f))) << name;
}

}  // namespace
}  // namespace pondero::play
