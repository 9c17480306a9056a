#pragma once

#include <map>
#include <optional>

#include "levels/kit/stage.h"

namespace pondero {

// A square of a board, by column and row.
struct BoardSquare {
  int x = 0, y = 0;
  auto operator<=>(const BoardSquare&) const = default;
  BoardSquare operator+(BoardSquare other) const { return {x + other.x, y + other.y}; }
  BoardSquare operator-(BoardSquare other) const { return {x - other.x, y - other.y}; }
};

// A piece walks a board to the target square within a number of moves. The squares are the
// children of `boardSquares`, each named by its column and row digits ("03" is column 0, row 3),
// each with a highlight sprite, clear at rest, and a Toucher that the scene leaves inactive and the
// stage switches on. The squares that the piece may go to next blink and take a tap; a tap on any
// other, the target's or the piece's own among them, moves nothing, and the piece shakes its head.
//
// What differs between boards is a set of rules: the board's size, the steps that the piece may
// take, and whether a tap sends it to the square tapped or away from it, to the far side.
class PieceBoardStage : public Stage {
 public:
  struct Rules {
    int width = 0, height = 0;
    std::vector<BoardSquare> steps;  // tried in this order
    bool awayFromTap = false;
  };

  Ref<Object> knight, boardSquares, target;
  Vec2 currentSquare, targetSquare;
  int allowedMoveAmount = 0;
  FIELDS(Stage, knight, boardSquares, target, currentSquare, targetSquare, allowedMoveAmount)

  int moveCounter = 0;
  std::vector<BoardSquare> possibleTargets;
  std::map<BoardSquare, Ref<Object>> boardSquareVector2IntDict;
  std::vector<std::pair<Ref<Object>, BoardSquare>> boardSquareTransformDict;
  std::vector<Tween> fadeSequences;

  explicit PieceBoardStage(Rules rules) : _rules(std::move(rules)) {}

  const Rules& BoardRules() const { return _rules; }
  BoardSquare Current() const;
  BoardSquare Target() const;
  bool IsInsideBoard(BoardSquare square) const;
  // The squares that the piece may go to from `from`, in the order of the steps.
  std::vector<BoardSquare> GetKnightMoves(BoardSquare from) const;
  // Where a tap on that square sends the piece, if anywhere.
  std::optional<BoardSquare> DestinationOf(BoardSquare tapped) const;
  // Coordinates from the squares' names; a name that is not two digits, or one taken already, is
  // left out with a warning.
  std::map<BoardSquare, Ref<Object>> BuildBoardDictionary(const Ref<Object>& boardParent);
  bool IsMoving() const { return _moves > 0; }

 protected:
  void Prepare() override;
  void Setup() override;
  // What the board says when the piece lands on the target, before the stage is complete.
  virtual void OnTargetReached() {}
  virtual Sound MoveSound() const = 0;

 private:
  void AssignTouchersTask();
  void SquareTask(Ref<Object> square);
  void MoveKnight(Ref<Object> square);
  Routine PositionTheKnight(bool fromToucher);
  void PositionTheTarget();
  bool WinCheck();
  void BlinkTile(const Ref<Object>& tile);
  void BlinkAndActivateThePossibleTargetTiles();
  void CleanFadeSequences();
  void CleanPossibleTargets();
  Ref<Object> SquareAt(BoardSquare square) const;

  Rules _rules;
  int _moves = 0;  // on their way: a tap while the piece moves starts another
};

}  // namespace pondero
