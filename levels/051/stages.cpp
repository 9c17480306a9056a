#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// A row of tally counters. A counter's button does not count on its own counter: it adds one to
// each of its neighbours in the row. All must read their notes at once, and none may pass its note.
class Level51Counters : public Stage {
 protected:
  explicit Level51Counters(List<int> targets)
      : _curOrder(targets.Count(), 1),
        _correctOrder(std::move(targets)),
        _numCount(_correctOrder.Count()) {}

 private:
  List<Ref<Toucher>> _numbers;
  List<Ref<WorldText>> _numText;
  Sound tallyCounterHitSFX;
  FIELDS(Stage, _numbers, _numText, tallyCounterHitSFX)

  List<int> _curOrder;
  List<int> _correctOrder;
  int _numCount;

  void Setup() override {
    for (int i = 0; i < _numCount; ++i) On(_numbers[i]->onClick, [this, i] { Press(i); });
  }

  void Press(int button) {
    for (const int neighbour : {button - 1, button + 1}) {
      if (neighbour < 0 || neighbour >= _numCount) continue;
      _numText[neighbour]->text = std::to_string(++_curOrder[neighbour]);
      PunchScale(_numText[neighbour], 0.25f, 0.25f);
    }
    PunchPosition(_numbers[button], {0, -0.08f, 0}, 0.2f, 2);
    Play(tallyCounterHitSFX);
    Judge();
  }

  void Judge() {
    for (int i = 0; i < _numCount; ++i) {
      if (_curOrder[i] > _correctOrder[i]) {
        _numText[i]->color = Color::Rgb(0xD22F27);
        Shake(_numText[i]->Parent(), 0.5f, 0.08f);
        return Mistake(1, 1);
      }
    }
    if (_curOrder == _correctOrder) Complete();
  }
};

struct Level51Stage1 : Level51Counters {
  Level51Stage1() : Level51Counters({3, 5, 3}) {}
};
struct Level51Stage2 : Level51Counters {
  Level51Stage2() : Level51Counters({3, 8, 4, 4}) {}
};
struct Level51Stage3 : Level51Counters {
  Level51Stage3() : Level51Counters({3, 5, 8, 6, 6}) {}
};

REGISTER_COMPONENT(Level51Stage1);
REGISTER_COMPONENT(Level51Stage2);
REGISTER_COMPONENT(Level51Stage3);

}  // namespace pondero
