#pragma once

#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// A numbered square of the path grid. Number 0 is a square blocked by a boulder.
class Level65SquareFeature : public Actor {
 public:
  Vec2 SquareGridIndex;  // column and row, whole numbers
  int NumberOnSquare = 0;
  Ref<Toucher> SquareToucher;
  Ref<Sprite> SquareSpriteRenderer;
  Ref<WorldText> numberText;
  FIELDS(Actor, SquareGridIndex, NumberOnSquare, SquareToucher, SquareSpriteRenderer, numberText)

  Color greenColor, redColor;

  bool IsClicked() const { return _isClicked; }

  void Initialize(Color green, Color red);
  // The path has reached it: it turns green, and the path may not come back to it.
  void MarkAsCurrent();
  // It blinks red.
  void MarkAsMistake();

 private:
  bool _isClicked = false;
};

}  // namespace pondero
