/*
 * Shows one square's state by fading a single sprite in green or red. Initialize must run first,
 * as it stores the colours that both marks use.
 */
#include "levels/065/square_feature.h"

namespace pondero {

REGISTER_COMPONENT(Level65SquareFeature);

void Level65SquareFeature::Initialize(Color green, Color red) {
  greenColor = green;
  redColor = red;
  SquareSpriteRenderer->Hide();
  if (NumberOnSquare != 0) {
    numberText->SetText(std::to_string(NumberOnSquare));
    return;
  }
  // A blocked square shows its boulder, drawn in the scene, and takes no taps.
  numberText->SetText("");
  SquareToucher->Deactivate();
}

void Level65SquareFeature::MarkAsCurrent() {
  _isClicked = true;
  SquareSpriteRenderer->color = greenColor;
  SquareSpriteRenderer->Show();
  Fade(SquareSpriteRenderer, greenColor.a, 0.4f).From(0);
}

// Leaves _isClicked alone, so a square tapped too early can still join the path later.
void Level65SquareFeature::MarkAsMistake() {
  SquareSpriteRenderer->color = redColor;
  SquareSpriteRenderer->Show();
  // Five passes of 0.3 s, 1.5 s in all.
  Fade(SquareSpriteRenderer, redColor.a, 0.3f).From(0).SetLoops(5, LoopType::Yoyo);
}

}  // namespace pondero
