/*
 * Builds stages from scene text and checks which touch areas are reported as badly fitted. The
 * first test sets areas against their own drawings. The second has areas that draw nothing
 * themselves and are measured against a thing related by name or by parent.
 */
#include "tools/play/touch_check.h"

#include "tests/support/engine_test.h"

namespace pondero::play {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

class TouchCheckTest : public EngineTest {};

TEST_F(TouchCheckTest, NamesATouchAreaThatMissesItsDrawingOrReachesFarPastIt) {
  // The handle's area covers 0.1 x 0.1 of a 1 x 1 square, a hundredth, hence the 99% left out. The
  // halo's area is 2 wide around a drawing of 0.4. The thin one passes although its area is six
  // times as wide as its drawing, for it reaches only 0.25 past each side. The rig draws through
  // its child, and `dropArea` has no drawing to be measured against.
  const Ref<Object> level = Build(R"(
.ball: &ball {Sprite: {image: content/art/shapes#circle, size: 0.6}}
/Stage1:
  /fitted: {use: *ball, at: [0, 0], Toucher: }
  /handle: {at: [1, 1], Toucher: , BoxCollider: [0.1, 0.1],
            Sprite: {image: content/art/shapes#square, size: 1}}
  /halo: {at: [-1, -1], Toucher: , BoxCollider: [2, 2],
          Sprite: {image: content/art/shapes#circle, size: 0.4}}
  /thin: {at: [-1, 1.5], Toucher: , BoxCollider: [0.6, 0.6],
          Sprite: {image: content/art/shapes#square, size: [0.1, 0.5]}}
  /rig: {at: [1, -2], Toucher: , BoxCollider: [0.8, 0.8], /body: {use: *ball}}
  /dropArea: {at: [-1, -2.5], Toucher: , BoxCollider: [1, 1]}
  /picture: {at: [2, 2], Sprite: {image: content/art/shapes#square, size: 1}}
)");
  EXPECT_THAT(
      TouchAreasAmiss(level->Find("Stage1")),
      ElementsAre(AllOf(Field(&TouchAmiss::path, "Stage1/handle"),
                        Field(&TouchAmiss::fault, HasSubstr("leaves out 99% of its drawing"))),
                  AllOf(Field(&TouchAmiss::path, "Stage1/halo"),
                        Field(&TouchAmiss::fault, HasSubstr("reaches well past its drawing")))));
}

TEST_F(TouchCheckTest, NamesAnAreaThatDrawsNothingAndMissesWhatItStandsFor) {
  // The fire's middle is at x -1.46 and `fireArea` ends at -1.74 + 0.24 = -1.5, just short of it,
  // while `potArea` begins at 0.95 and so covers the pot's middle at 1. The mouth begins 0.65
  // above its parent's middle, where the body ends at 0.25, so all of it lies off, whereas the
  // hand still overlaps the body. `catSpot` is far from the cat, which has a Dragger, and is not
  // reported.
  const Ref<Object> level = Build(R"(
.ball: &ball {Sprite: {image: content/art/shapes#circle, size: 0.5}}
/Stage1:
  /fire: {at: [-1.46, -0.6], use: *ball}
  /fireArea: {at: [-1.74, -0.6], TriggerEmitter: , BoxCollider: [0.48, 0.5]}
  /warmArea: {at: [-1.4, -0.6], TriggerEmitter: , BoxCollider: [2.5, 0.8]}
  /pot: {at: [1, 1], use: *ball}
  /potArea: {at: [1.1, 1], TriggerEmitter: , BoxCollider: [0.3, 0.3]}
  /zurur:
    at: [1, -2]
    /body: {use: *ball}
    /mouth: {at: [0, 0.8], TriggerEmitter: , BoxCollider: [0.3, 0.3]}
    /hand: {at: [0.2, 0], TriggerEmitter: , BoxCollider: [0.2, 0.2]}
  /zururHat: {at: [1, -1.9], TriggerEmitter: , BoxCollider: [0.3, 0.3]}
  /skyOverPit: {at: [-2, 3], TriggerEmitter: , BoxCollider: [1, 1]}
  /cat: {at: [-2, -3], use: *ball, Dragger: , BoxCollider: [0.5, 0.5]}
  /catSpot: {at: [2, -3], TriggerEmitter: , BoxCollider: [0.5, 0.5]}
)");
  EXPECT_THAT(
      TouchAreasAmiss(level->Find("Stage1")),
      ElementsAre(AllOf(Field(&TouchAmiss::path, "Stage1/fireArea"),
                        Field(&TouchAmiss::fault, HasSubstr("is not over the middle of "
                                                            "Stage1/fire"))),
                  AllOf(Field(&TouchAmiss::path, "Stage1/zurur/mouth"),
                        Field(&TouchAmiss::fault, HasSubstr("lies 100% off Stage1/zurur")))));
}

}  // namespace
}  // namespace pondero::play
