#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "levels/066/board_stage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using EndgamesTest = EngineTest;

// The boards of the endgames as drawn: for each cell number, its square and the mark printed on it.
struct Board {
  std::map<int, std::pair<int, int>> square;  // column and row
  std::map<int, char> marks;                  // ' ' for an empty cell
};

Board Read(const Level66BoardStage& stage) {
  Board board;
  const Ref<Object> root = stage.GetObject();
  std::vector<float> xs, ys;
  for (int number = 1; number <= 9; ++number) {
    const Ref<Object> cell = root->Find(fmt::format("cell{}", number));
    const Vec3 at = cell->Position();
    xs.push_back(at.x);
    ys.push_back(at.y);
    board.marks[number] = cell->Child(0)->IsActiveSelf()   ? 'X'
                          : cell->Child(1)->IsActiveSelf() ? 'O'
                                                           : ' ';
  }
  const auto [minX, maxX] = std::ranges::minmax(xs);
  const auto [minY, maxY] = std::ranges::minmax(ys);
  for (int number = 1; number <= 9; ++number) {
    board.square[number] = {int(std::lround((xs[number - 1] - minX) / (maxX - minX) * 2)),
                            int(std::lround((ys[number - 1] - minY) / (maxY - minY) * 2))};
  }
  return board;
}

bool HasLine(const Board& board, const std::map<int, char>& marks) {
  std::map<std::pair<int, int>, char> at;
  for (const auto& [number, mark] : marks) at[board.square.at(number)] = mark;
  const auto same = [&](std::pair<int, int> a, std::pair<int, int> b, std::pair<int, int> c) {
    return at[a] != ' ' && at[a] == at[b] && at[b] == at[c];
  };
  for (int i = 0; i < 3; ++i) {
    if (same({i, 0}, {i, 1}, {i, 2}) || same({0, i}, {1, i}, {2, i})) return true;
  }
  return same({0, 0}, {1, 1}, {2, 2}) || same({0, 2}, {1, 1}, {2, 0});
}

bool Holds(const Level66Rules& rules, const std::map<int, char>& marks) {
  return std::ranges::any_of(rules.mistakes, [&](const auto& condition) {
    return std::ranges::all_of(condition,
                               [&](const auto& m) { return marks.at(m.cell) == m.mark; });
  });
}

// Plays every line of play out, the bot by its rules. A listed mistake must be exactly a completed
// line, and a game that ends without one must end with no line: a draw. Returns the draws reached.
int PlayOut(const Board& board, const Level66Rules& rules, std::map<int, char> marks, bool snapped,
            int turn, bool stage3) {
  int draws = 0;
  std::vector<int> moves;
  for (const int cell : rules.openCells) {
    if (marks[cell] == ' ' || (stage3 && snapped && cell == 8)) moves.push_back(cell);
  }
  if (stage3 && turn >= 2 && !snapped) {
    auto moved = marks;
    moved[5] = ' ';
    moved[8] = 'X';
    EXPECT_FALSE(HasLine(board, moved));
    draws += PlayOut(board, rules, moved, true, turn, stage3);
  }
  const char bot = rules.player == 'X' ? 'O' : 'X';
  for (const int cell : moves) {
    auto next = marks;
    next[cell] = rules.player;
    EXPECT_EQ(HasLine(board, next), Holds(rules, next)) << "after the player's move to " << cell;
    if (Holds(rules, next)) continue;
    for (const auto& pick : rules.botPriority) {
      if (pick.onlyIfSnapped && *pick.onlyIfSnapped != snapped) continue;
      if (next[pick.cell] == ' ') {
        next[pick.cell] = bot;
        break;
      }
    }
    EXPECT_EQ(HasLine(board, next), Holds(rules, next)) << "after the bot's answer to " << cell;
    if (Holds(rules, next)) continue;
    const bool over =
        stage3 ? turn + 2 >= 4
               : std::ranges::none_of(rules.openCells, [&](int c) { return next[c] == ' '; });
    if (over) {
      ++draws;
    } else {
      draws += PlayOut(board, rules, next, snapped, turn + 2, stage3);
    }
  }
  return draws;
}

// Each board, printed as it is, fits the bot's list and the mistakes of its stage, and some line of
// play ends in a draw.
TEST_F(EndgamesTest, EveryBoardFitsItsRulesAndCanBeDrawn) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/066/scene.yaml"));
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE(fmt::format("stage {}", number));
    const auto stage =
        level->Find(fmt::format("Stage{}", number))->Get<LevelStageBase>().As<Level66BoardStage>();
    ASSERT_TRUE(stage);
    const Board board = Read(*stage);
    EXPECT_FALSE(HasLine(board, board.marks));
    EXPECT_GT(PlayOut(board, stage->Rules(), board.marks, false, 0, number == 3), 0);
  }
}

}  // namespace
}  // namespace pondero
