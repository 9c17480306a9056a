#include "levels/kit/piece_board_stage.h"

namespace pondero {

// A knight on a board of six by six, to the star in so many jumps; the squares that it can jump
// to blink. The three stages differ only in their boards.
class Level79Stage1 : public PieceBoardStage {
 public:
  Sound knightMoveSFX;
  FIELDS(PieceBoardStage, knightMoveSFX)

  Level79Stage1()
      : PieceBoardStage(
            {.width = 6,
             .height = 6,
             .steps = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}}) {}

 protected:
  Sound MoveSound() const override { return knightMoveSFX; }
  void OnTargetReached() override { PunchScale(knight, 0.3f, 0.6f); }
};

class Level79Stage2 : public Level79Stage1 {};
class Level79Stage3 : public Level79Stage1 {};

REGISTER_COMPONENT(Level79Stage1);
REGISTER_COMPONENT(Level79Stage2);
REGISTER_COMPONENT(Level79Stage3);

}  // namespace pondero
