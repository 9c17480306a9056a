#include "tools/play/unseen_check.h"

#include "tests/support/engine_test.h"

namespace pondero::play {
namespace {

using testing::ElementsAre;
using testing::Field;

class UnseenCheckTest : public EngineTest {};

TEST_F(UnseenCheckTest, NamesAThingTakenOnlyBesideItsHiddenDrawing) {
  // Each in a cupboard drawn over it: the book's area pokes out above the cupboard's, the cup shows
  // its top over the cupboard, the key waits to be switched on, and the coin's area lies wholly
  // within the cupboard's.
  const Ref<Object> level = Build(R"(
.cupboard: &cupboard {Sprite: {image: content/art/shapes#square, size: 1, order: 5}, Toucher: ,
                      BoxCollider: [1, 1]}
.small: &small {Sprite: {image: content/art/shapes#square, size: 0.4, order: 1}}
/Stage1:
  /left: {<<: *cupboard, at: [-1.5, 0]}
  /book: {<<: *small, at: [-1.5, 0], Dragger: , BoxCollider: [0.6, 1.4]}
  /middle: {<<: *cupboard, at: [0, 0]}
  /cup: {<<: *small, at: [0, 0.55], Dragger: , BoxCollider: [0.6, 0.6]}
  /right: {<<: *cupboard, at: [1.5, 0]}
  /key: {<<: *small, at: [1.5, 0], Dragger: {isActive: false}, BoxCollider: [0.6, 1.4]}
  /low: {<<: *cupboard, at: [0, -2]}
  /coin: {<<: *small, at: [0, -2], Dragger: , BoxCollider: [0.6, 0.6]}
)");
  EXPECT_THAT(TakenWhereUnseen(level->Find("Stage1")),
              ElementsAre(Field(&TakenUnseen::path, "Stage1/book")));
}

}  // namespace
}  // namespace pondero::play
