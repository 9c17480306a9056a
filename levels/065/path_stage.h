#pragma once

#include "levels/065/square_feature.h"

namespace pondero {

// A walk over the grid: each step to a touching square, sideways or diagonally, whose number is
// one more or one less, until every numbered square has been visited once.
class Level65Stage : public Stage {
 public:
  List<Ref<Level65SquareFeature>> squareFeatures;
  Ref<Level65SquareFeature> initialSquareFeature;
  Color greenColor, redColor;
  Sound correctTileSFX;
  FIELDS(Stage, squareFeatures, initialSquareFeature, greenColor, redColor, correctTileSFX)

  Ref<Level65SquareFeature> currentSquareFeature;

  bool IsNeighbourSquare(const Ref<Level65SquareFeature>& square) const;
  List<Ref<Level65SquareFeature>> GetNeighbourSquares(
      const Ref<Level65SquareFeature>& square) const;
  void CheckWin();

 protected:
  void Prepare() override;
  void Setup() override;

 private:
  void Tap(const Ref<Level65SquareFeature>& square);
};

class Level65Stage1 : public Level65Stage {};
class Level65Stage2 : public Level65Stage {};
class Level65Stage3 : public Level65Stage {};
class Level65Stage4 : public Level65Stage {};
class Level65Stage5 : public Level65Stage {};

}  // namespace pondero
