#include <deque>

#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "levels/kit/piece_board_stage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// A board of the other kind: four by four, a step to a square beside, and a tap that pushes the
// piece away from the square tapped.
class PushedPieceStage : public PieceBoardStage {
 public:
  PushedPieceStage()
      : PieceBoardStage({.width = 4,
                         .height = 4,
                         .steps = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}},
                         .awayFromTap = true}) {}

 protected:
  Sound MoveSound() const override { return {}; }
};
REGISTER_COMPONENT(PushedPieceStage);

class KnightBoardsTest : public EngineTest {
 protected:
  Ref<PieceBoardStage> Stage(int number) {
    PonderoUIHost::Register({});
    Build("/ui: {use: content/ui/manager}");
    const auto level = LoadSceneHidden(AssetPath("levels/079/scene.yaml"));
    const auto stage =
        level->Find(fmt::format("Stage{}", number))->Get<LevelStageBase>().As<PieceBoardStage>();
    stage->SetParent(CreateScene("alone"));
    return stage;
  }
};

// The fewest moves from the start to the target, by the stage's own rules; -1 if it cannot be
// reached at all.
int FewestMoves(const PieceBoardStage& stage) {
  std::map<BoardSquare, int> moves{{stage.Current(), 0}};
  std::deque<BoardSquare> open{stage.Current()};
  while (!open.empty()) {
    const BoardSquare at = open.front();
    open.pop_front();
    if (at == stage.Target()) return moves[at];
    for (const BoardSquare next : stage.GetKnightMoves(at)) {
      if (moves.emplace(next, moves[at] + 1).second) open.push_back(next);
    }
  }
  return -1;
}

// Every board can be won, and with no move to spare: the allowance is the fewest moves there are.
// Each square of the six by six board is there once, by its name.
TEST_F(KnightBoardsTest, EachBoardTakesExactlyItsMoves) {
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE(fmt::format("stage {}", number));
    const auto stage = Stage(number);
    EXPECT_EQ(stage->BuildBoardDictionary(stage->boardSquares).size(), 36u);
    EXPECT_FALSE(Logged("skipped") || Logged("Duplicate"));
    EXPECT_EQ(FewestMoves(*stage), stage->allowedMoveAmount);
  }
}

TEST_F(KnightBoardsTest, MovesStayOnTheBoardInTheirOrder) {
  const auto stage = Stage(1);
  EXPECT_EQ(stage->GetKnightMoves({0, 0}), (std::vector<BoardSquare>{{1, 2}, {2, 1}}));
  EXPECT_EQ(stage->GetKnightMoves({5, 5}).size(), 2u);
  EXPECT_EQ(stage->GetKnightMoves({2, 2}).size(), 8u);
}

// A second blinking square tapped while the knight is on its way is a second move: the later one
// wins the knight's place, and both count, so that two jumps use up stage 1's two moves.
TEST_F(KnightBoardsTest, ATapDuringAMoveIsASecondMove) {
  const auto stage = Stage(1);  // from b1; c3 and d2 both light up
  stage->Show();
  stage->Activate();
  Step();
  const Ref<Object> c3 = stage->boardSquares->Find("22"), d2 = stage->boardSquares->Find("31");
  c3->Get<Toucher>()->onClick();
  Advance(0.1);
  ASSERT_TRUE(stage->IsMoving());
  d2->Get<Toucher>()->onClick();
  Advance(0.6);

  EXPECT_EQ(stage->Current(), (BoardSquare{3, 1}));
  EXPECT_EQ(stage->moveCounter, 2);
  EXPECT_EQ(stage->knight->Position(), d2->Position());
  Advance(1);
  EXPECT_EQ(stage->CurrentState(), StageState::Mistake);
}

// A tap on a square that does not blink, the target's among them, is no move: the knight shakes
// its head, and the squares it may go to still take a tap.
TEST_F(KnightBoardsTest, ATapOffTheBlinkingSquaresIsRefused) {
  const auto stage = Stage(2);  // from a1, with the target on a2 beside it
  stage->Show();
  stage->Activate();
  Step();
  for (const auto name : {"01", "00", "33"}) {
    SCOPED_TRACE(name);
    const Ref<Toucher> square = stage->boardSquares->Find(name)->Get<Toucher>();
    EXPECT_TRUE(square->IsActive());
    square->onClick();
    Advance(0.5);
    EXPECT_EQ(stage->Current(), (BoardSquare{0, 0}));
  }
  EXPECT_EQ(LogCount("Refused"), 3);
  EXPECT_EQ(stage->moveCounter, 0);

  stage->boardSquares->Find("12")->Get<Toucher>()->onClick();
  Advance(1);
  EXPECT_EQ(stage->Current(), (BoardSquare{1, 2}));
  EXPECT_EQ(stage->moveCounter, 1);
  EXPECT_EQ(stage->CurrentState(), StageState::Active);
}

// The piece goes the other way from the square tapped; a tap whose far side is off the board only
// makes it balk.
TEST_F(KnightBoardsTest, APushedPieceMovesAwayFromTheTap) {
  std::string squares;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      squares += fmt::format(
          "    /{}{}: {{at: [{}, {}], Sprite: content/art/shapes#square, "
          "Toucher: {{isActive: false}}}}\n",
          x, y, x, y);
    }
  }
  PonderoUIHost::Register({});  // a move holds the input overlay while it plays
  Build("/ui: {use: content/ui/manager}");
  const auto stage = Build(fmt::format("PushedPieceStage: {{currentSquare: [0, 1], targetSquare: "
                                       "[3, 3], allowedMoveAmount: 5}}\n/knight:\n/target:\n"
                                       "/boardSquares:\n{}",
                                       squares))
                         ->Get<PushedPieceStage>();
  stage->Activate();
  Step();
  const auto tap = [&](std::string_view name) {
    stage->boardSquares->Find(name)->Get<Toucher>()->onClick();
    Advance(1);
  };

  tap("11");  // to its right: it goes left, off the board, so it stays
  EXPECT_EQ(stage->Current(), (BoardSquare{0, 1}));
  tap("00");  // below it: it goes up
  EXPECT_EQ(stage->Current(), (BoardSquare{0, 2}));
  EXPECT_EQ(stage->moveCounter, 1);
  EXPECT_EQ(stage->knight->Position(), stage->boardSquares->Find("02")->Position());
  EXPECT_EQ(stage->CurrentState(), StageState::Active);

  // Pushed into the corner, both its neighbours would push it off the board: with moves still
  // left, that is the mistake of running out of them.
  tap("03");
  tap("02");
  Advance(0.5);
  EXPECT_EQ(stage->Current(), (BoardSquare{0, 0}));
  EXPECT_EQ(stage->moveCounter, 3);
  EXPECT_EQ(stage->CurrentState(), StageState::Mistake);
}

}  // namespace
}  // namespace pondero
