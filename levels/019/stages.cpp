/*
 * Builds and checks a sum of three rows. Fill stores the number of the piece that enters a row and
 * closes that row; the third one filled starts CheckWin, which adds the first two, multiplies or
 * divides by the last and compares the result with the target. _numbers holds the values and _nums
 * their texts, and Write keeps the two in step. The stages at the end supply only numbers.
 */
#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// One of two numbers slides into each of three rows, and the sum is then worked from the top down.
class Level19StageBase : public Stage {
 protected:
  struct Sum {
    int choices[3][2];  // for each row, what "CustomTag1" and "CustomTag2" stand for
    bool divides;       // by the third row, or else multiplies
    int target;
    float mistakeDelay;
  };
  explicit Level19StageBase(const Sum& sum) : _sum(sum) {}

 private:
  List<Ref<TriggerEmitter>> _points;
  List<Ref<WorldText>> _nums;
  List<Ref<Dragger>> _draggers;
  Ref<Object> _finalTarget;
  Sound numberInputClickSFX, endSequenceSFX;
  FIELDS(Stage, _points, _nums, _draggers, _finalTarget, numberInputClickSFX, endSequenceSFX)

  Sum _sum;
  List<int> _numbers{0, 0, 0};
  int _count = 0;

  void Setup() override {
    for (int row = 0; row < _numbers.Count(); ++row) {
      OnEnter(_points[row], "CustomTag1",
              [this, row](auto piece) { Fill(row, piece, _sum.choices[row][0]); });
      OnEnter(_points[row], "CustomTag2",
              [this, row](auto piece) { Fill(row, piece, _sum.choices[row][1]); });
    }
  }

  void Fill(int row, Ref<Object> piece, int number) {
    Play(numberInputClickSFX);
    piece->Hide();
    Write(row, number);
    // A closed row takes no second piece, so _count rises once for each row and reaches 3 when all
    // are filled.
    _points[row]->Deactivate();
    if (++_count == _numbers.Count()) StartRoutine(CheckWin());
  }

  Routine CheckWin() {
    Play(endSequenceSFX);
    co_await CarryDown(0);
    // The running total overwrites the row it has dropped into, and the next step reads it from
    // there.
    Write(1, _numbers[0] + _numbers[1]);
    co_await CarryDown(1);
    // Integer division drops the remainder: in Level19Stage2, 3 and 4 over 2 give 7 / 2 = 3. A
    // dividing stage must not offer 0 in its third row.
    Write(2, _sum.divides ? _numbers[1] / _numbers[2] : _numbers[1] * _numbers[2]);
    ScaleTo(_nums[2], 1, 0.5f);
    co_await LocalMoveY(_nums[2]->Parent(), -2.05f, 0.5f);
    _finalTarget->Hide();
    _numbers[2] == _sum.target ? Complete() : Mistake(1, _sum.mistakeDelay);
  }

  Routine CarryDown(int row) {
    // The next row's local height is the goal, so the parents of all rows must share one parent
    // space.
    co_await LocalMoveY(_nums[row]->Parent(), _nums[row + 1]->Parent()->LocalPosition().y, 0.5f);
    _nums[row]->Hide();
  }

  void Write(int row, int number) {
    _numbers[row] = number;
    _nums[row]->text = std::to_string(number);
  }
};

struct Level19Stage1 : Level19StageBase {
  // Won by (1 + 2) * 2 = 6.
  Level19Stage1() : Level19StageBase({{{1, -1}, {2, -2}, {2, 3}}, false, 6, 1}) {}
};
struct Level19Stage2 : Level19StageBase {
  // Won by (3 + 5) / 2 = 4.
  Level19Stage2() : Level19StageBase({{{3, -2}, {4, 5}, {4, 2}}, true, 4, 2}) {}
};
struct Level19Stage3 : Level19StageBase {
  // Won by (7 + 7) * 2 = 28.
  Level19Stage3() : Level19StageBase({{{11, 7}, {7, -5}, {4, 2}}, false, 28, 2}) {}
};

REGISTER_COMPONENT(Level19Stage1);
REGISTER_COMPONENT(Level19Stage2);
REGISTER_COMPONENT(Level19Stage3);

}  // namespace pondero
