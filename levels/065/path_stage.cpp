/*
 * Runs the number path: Setup marks the starting square, and each tap is then judged against
 * currentSquareFeature. A valid step moves that reference on and checks for the win, and a wrong
 * one blinks red and counts as a mistake.
 */
#include "levels/065/path_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

REGISTER_COMPONENT(Level65Stage1);
REGISTER_COMPONENT(Level65Stage2);
REGISTER_COMPONENT(Level65Stage3);
REGISTER_COMPONENT(Level65Stage4);
REGISTER_COMPONENT(Level65Stage5);

void Level65Stage::Prepare() {
  for (const auto& square : squareFeatures) square->Initialize(greenColor, redColor);
}

void Level65Stage::Setup() {
  // The starting square counts as visited from the outset, so the first tap already has a square
  // to be measured from.
  initialSquareFeature->MarkAsCurrent();
  currentSquareFeature = initialSquareFeature;
  for (const auto& square : squareFeatures) {
    if (square->NumberOnSquare == 0) square->SquareToucher->Deactivate();
    On(square->SquareToucher->onClick, [this, square] { Tap(square); });
  }
}

void Level65Stage::Tap(const Ref<Level65SquareFeature>& square) {
  // The path never goes back: a square already on it wags, and it costs nothing.
  if (square->IsClicked()) {
    Refuse(square->GetObject());
    return;
  }
  // Both tests must pass: from a 4 at (1,1), a 5 at (2,2) is accepted, but a 6 there or a 5 at
  // (3,1) is a mistake.
  if (IsNeighbourSquare(square) &&
      std::abs(square->NumberOnSquare - currentSquareFeature->NumberOnSquare) == 1) {
    Play(correctTileSFX);
    square->MarkAsCurrent();
    currentSquareFeature = square;
    CheckWin();
    return;
  }
  square->MarkAsMistake();
  Mistake(0, 1, {}, true, false);
}

bool Level65Stage::IsNeighbourSquare(const Ref<Level65SquareFeature>& square) const {
  return GetNeighbourSquares(currentSquareFeature).Contains(square);
}

List<Ref<Level65SquareFeature>> Level65Stage::GetNeighbourSquares(
    const Ref<Level65SquareFeature>& square) const {
  List<Ref<Level65SquareFeature>> neighbours;
  const Vec2 s = square->SquareGridIndex;
  for (const auto& f : squareFeatures) {
    const Vec2 d = f->SquareGridIndex - s;
    if (f != square && std::abs(d.x) <= 1 && std::abs(d.y) <= 1 && (d.x != 0 || d.y != 0))
      neighbours.push_back(f);
  }
  return neighbours;
}

// Squares numbered 0 are left out, as they can never join the path.
void Level65Stage::CheckWin() {
  for (const auto& square : squareFeatures) {
    if (!square->IsClicked() && square->NumberOnSquare != 0) return;
  }
  Complete(1);
}

}  // namespace pondero
