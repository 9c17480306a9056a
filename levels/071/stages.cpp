#include "levels/kit/stage.h"

namespace pondero {

// Three presses, each clearing a square and the four beside it, and what is left on the board
// must come out even: as many bananas as apples, as oranges, as pears.
class Level71Stage1 : public Stage {
 public:
  enum class FruitType { None = 0, Banana = 1, Apple = 2, Orange = 3, Pear = 4 };

  struct SquareFeature {
    Vec2 GridIndex;  // column and row, whole numbers
    Ref<Toucher> SquareToucher;
    Ref<Object> HidingObjectsParent;
    bool isVisible = true;
    FruitType FruitType = FruitType::None;
    RECORD_FIELDS(GridIndex, SquareToucher, HidingObjectsParent, FruitType)

    void HideObject() {
      HidingObjectsParent->Hide();
      isVisible = false;
    }
  };

  List<SquareFeature> squareFeatures;
  int totalPressingsNeeded = 3;
  int currentPressedAmount = 0;
  Sound clickSFX;
  FIELDS(Stage, squareFeatures, totalPressingsNeeded, clickSFX)

 protected:
  void Setup() override {
    for (int i = 0; i < int(squareFeatures.size()); ++i)
      On(squareFeatures[i].SquareToucher->onClick, [this, i] { Press(i); });
  }

 private:
  void Press(int pressed) {
    SquareFeature& square = squareFeatures[pressed];
    Play(clickSFX);
    square.SquareToucher->Deactivate();
    const std::vector<int> neighbours = FindNeighbours(square);
    square.HideObject();
    for (const int neighbour : neighbours) squareFeatures[neighbour].HideObject();
    if (++currentPressedAmount >= totalPressingsNeeded) CheckWin();
  }

  // The squares beside it, above and below it: never the diagonal ones.
  std::vector<int> FindNeighbours(const SquareFeature& square) const {
    std::vector<int> neighbours;
    for (int i = 0; i < int(squareFeatures.size()); ++i) {
      const Vec2 d = squareFeatures[i].GridIndex - square.GridIndex;
      if ((std::abs(d.x) == 1 && d.y == 0) || (d.x == 0 && std::abs(d.y) == 1))
        neighbours.push_back(i);
    }
    return neighbours;
  }

  void CheckWin() {
    const auto left = [this](FruitType kind) {
      return std::ranges::count_if(squareFeatures, [kind](const SquareFeature& square) {
        return square.isVisible && square.FruitType == kind;
      });
    };
    const auto bananas = left(FruitType::Banana);
    for (const FruitType kind : {FruitType::Apple, FruitType::Orange, FruitType::Pear}) {
      if (left(kind) != bananas) {
        Mistake(1, 0.5f);
        return;
      }
    }
    Complete(0.5f);
  }
};
ENUM_NAMES(Level71Stage1::FruitType, None, Banana, Apple, Orange, Pear)

class Level71Stage2 : public Level71Stage1 {};
class Level71Stage3 : public Level71Stage1 {};

REGISTER_COMPONENT(Level71Stage1);
REGISTER_COMPONENT(Level71Stage2);
REGISTER_COMPONENT(Level71Stage3);

}  // namespace pondero
