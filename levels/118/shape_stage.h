#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// Every stage of the level: shapes to pop, so many circles, squares and triangles of them. A tap
// pops a shape, whatever it is; the name of its object says which kinds it counts as. The stage is
// won at the tap that brings all three counts to their targets, and lost at the first shape of a
// kind that has had its fill.
class Level118ShapeStage : public Stage {
 protected:
  Sound popSFX;
  int circleCounter = 0, squareCounter = 0, triangleCounter = 0;
  int correctCircleAmountToDestroy = 0, correctSquareAmountToDestroy = 0,
      correctTriangleAmountToDestroy = 0;
  List<Ref<Toucher>> shapesTouchers;
  FIELDS(Stage, popSFX, circleCounter, squareCounter, triangleCounter, correctCircleAmountToDestroy,
         correctSquareAmountToDestroy, correctTriangleAmountToDestroy, shapesTouchers)

  void Prepare() override {}
  void Setup() override;

 private:
  void ShapeProcess(const Ref<Toucher>& shape);
  void CircleProcess() { CountProcess(circleCounter, correctCircleAmountToDestroy); }
  void SquareProcess() { CountProcess(squareCounter, correctSquareAmountToDestroy); }
  void TriangleProcess() { CountProcess(triangleCounter, correctTriangleAmountToDestroy); }
  void CountProcess(int& counter, int target);
  void SuccessCheck();
};

}  // namespace pondero
