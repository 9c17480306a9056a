/*
 * Turns a tap on a shape into a count for its kind, passing from ShapeProcess through CountProcess
 * to SuccessCheck.
 */
#include "levels/118/shape_stage.h"

namespace pondero {

void Level118ShapeStage::Setup() {
  for (const auto& toucher : shapesTouchers)
    On(toucher->onClick, [this, toucher] { ShapeProcess(toucher); });
}

void Level118ShapeStage::ShapeProcess(const Ref<Toucher>& shape) {
  const std::string& name = shape->GetObject()->Name();
  if (name.find("Circle") != std::string::npos) CircleProcess();
  if (name.find("Square") != std::string::npos) SquareProcess();
  if (name.find("Triangle") != std::string::npos) TriangleProcess();
  // The tap that loses the stage pops its shape too.
  Play(popSFX);
  shape->Deactivate();
  shape->Hide();
}

void Level118ShapeStage::CountProcess(int& counter, int target) {
  // Tested before counting: with a target of 3, the third tap raises 2 to 3 and a fourth is a
  // mistake.
  if (counter >= target) {
    Mistake(0, 0.5f);
    return;
  }
  ++counter;
  SuccessCheck();
}

void Level118ShapeStage::SuccessCheck() {
  if (circleCounter == correctCircleAmountToDestroy &&
      squareCounter == correctSquareAmountToDestroy &&
      triangleCounter == correctTriangleAmountToDestroy)
    Complete(0.5f);
}

}  // namespace pondero
