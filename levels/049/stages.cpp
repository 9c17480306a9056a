#include "engine/text/world_text.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A four by four board, three paints and a few moves. A tap paints the cell and the four beside
// it in the picked paint, so a later tap covers part of an earlier one: the order is the puzzle.
// The card above the board shows the stage's pattern.
class Level49Stage1 : public Stage {
  Ref<WorldText> _remainingMovesText;
  List<Ref<Toucher>> _gridElements, _buttons;
  OptionalRef<Object> _patternCard;
  int _totalMoves = 0;
  Sound paintWetBrushSFX;
  FIELDS(Stage, _remainingMovesText, _gridElements, _buttons, _patternCard, _totalMoves,
         paintWetBrushSFX)

  static constexpr float BUTTON_SCALE_ANIMATION_STRENGTH = 0.05f, BUTTON_ANIMATION_DURATION = 0.5f;
  const std::array<std::string, 3> _hexColorCodes{"#E25A3B", "#EDBF2E", "#96D4E2"};
  List<Color> _colors;
  int _remainingMoves = 0;
  int _selectedButtonIndex = -1;
  Vec3 _buttonStartScale;
  List<Ref<Sprite>> _gridElementsRenderers;

 protected:
  virtual std::array<int, 16> RightColorIndexes() const {
    return {1, 0, 1, 1, 0, 0, 0, 1, 2, 0, 2, 2, 2, 2, 2, 2};
  }

 private:
  void Prepare() override {
    _remainingMoves = _totalMoves;
    _remainingMovesText->text = std::to_string(_remainingMoves);
    ParseColors();
    PaintPatternCard();
  }

  void Setup() override {
    _buttonStartScale = _buttons[0]->Scale();
    ParseColors();
    _gridElementsRenderers.clear();
    for (int i = 0; i < _gridElements.Count(); ++i) {
      _gridElementsRenderers.push_back(_gridElements[i]->Get<Sprite>());
      On(_gridElements[i]->onPress, [this, i] { PaintAt(i); });
    }
    for (int k = 0; k < _buttons.Count(); ++k) On(_buttons[k]->onPress, [this, k] { Pick(k); });
  }

  void ParseColors() {
    _colors.clear();
    for (const std::string& code : _hexColorCodes) _colors.push_back(Color::Parse(code).value());
  }

  // The card is painted from the same pattern that the board is judged by.
  void PaintPatternCard() {
    if (!_patternCard) return;
    const std::array<int, 16> pattern = RightColorIndexes();
    for (int i = 0; i < 16 && i < _patternCard->ChildCount(); ++i)
      _patternCard->Child(i)->Get<Sprite>()->color = _colors[pattern[i]];
  }

  void Pick(int k) {
    if (k == _selectedButtonIndex) return;
    if (_selectedButtonIndex >= 0) {
      const Ref<Toucher> previous = _buttons[_selectedButtonIndex];
      KillTweens(previous);
      previous->SetScale(_buttonStartScale);
    }
    _selectedButtonIndex = k;
    ScaleTo(_buttons[k], _buttonStartScale.x + BUTTON_SCALE_ANIMATION_STRENGTH,
            BUTTON_ANIMATION_DURATION)
        .SetLoops(kForever, LoopType::Yoyo);
  }

  void PaintAt(int i) {
    // No paint on the brush yet: the square wags, and the move is not spent.
    if (_selectedButtonIndex < 0) {
      Refuse(_gridElements[i]);
      return;
    }
    Play(paintWetBrushSFX);
    _remainingMovesText->text = std::to_string(--_remainingMoves);
    for (const int cell : {i, i - 4, i + 4}) Paint(cell);
    if (i % 4 != 0) Paint(i - 1);
    if (i % 4 != 3) Paint(i + 1);
    const bool matched = IsMatched();
    if (_remainingMoves > 0 && !matched) return;
    if (matched) {
      Complete(0);
    } else {
      Mistake(1, 0);
    }
  }

  void Paint(int cell) {
    if (cell < 0 || cell >= 16) return;
    _gridElementsRenderers[cell]->color = _colors[_selectedButtonIndex];
  }

  static bool SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
  }

  bool IsMatched() const {
    const std::array<int, 16> pattern = RightColorIndexes();
    for (int i = 0; i < 16; ++i)
      if (!SameColor(_gridElementsRenderers[i]->color, _colors[pattern[i]])) return false;
    return true;
  }
};

struct Level49Stage2 : Level49Stage1 {
 protected:
  std::array<int, 16> RightColorIndexes() const override {
    return {0, 0, 1, 2, 0, 1, 1, 1, 1, 1, 1, 0, 2, 1, 0, 0};
  }
};

struct Level49Stage3 : Level49Stage1 {
 protected:
  std::array<int, 16> RightColorIndexes() const override {
    return {0, 0, 0, 0, 0, 2, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0};
  }
};

REGISTER_COMPONENT(Level49Stage1);
REGISTER_COMPONENT(Level49Stage2);
REGISTER_COMPONENT(Level49Stage3);

}  // namespace pondero
