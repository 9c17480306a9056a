#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// Every spot is tapped once, and each shows the turn at which it was: the order is judged when
// the last one is tapped. The scene lists the spots in the order that is right; what that order
// means is the stage's riddle.
class Level50Order : public Stage {
 protected:
  explicit Level50Order(int spots) : _curOrder(spots, 0) {
    for (int i = 1; i <= spots; ++i) _correctOrder.push_back(i);
  }

 private:
  List<Ref<Toucher>> _numbers;
  List<Ref<WorldText>> _sequence;
  List<Ref<Object>> _circle;
  Sound clickDingSFX;
  FIELDS(Stage, _numbers, _sequence, _circle, clickDingSFX)

  List<int> _curOrder;
  List<int> _correctOrder;
  int _count = 0;

  void Setup() override {
    for (int i = 0; i < _curOrder.Count(); ++i) On(_numbers[i]->onClick, [this, i] { Tap(i); });
  }

  void Tap(int i) {
    _numbers[i]->Deactivate();
    Play(clickDingSFX);
    _curOrder[i] = _count + 1;
    _sequence[i]->text = std::to_string(_curOrder[i]);
    _circle[i]->Show();
    if (++_count == _curOrder.Count()) Judge();
  }

  void Judge() {
    if (_curOrder != _correctOrder) return Mistake(1, 1);
    Complete(0);
  }
};

struct Level50Stage1 : Level50Order {
  Level50Stage1() : Level50Order(5) {}
};
struct Level50Stage2 : Level50Order {
  Level50Stage2() : Level50Order(5) {}
};
struct Level50Stage3 : Level50Order {
  Level50Stage3() : Level50Order(6) {}
};
struct Level50Stage4 : Level50Order {
  Level50Stage4() : Level50Order(7) {}
};
struct Level50Stage5 : Level50Order {
  Level50Stage5() : Level50Order(7) {}
};

REGISTER_COMPONENT(Level50Stage1);
REGISTER_COMPONENT(Level50Stage2);
REGISTER_COMPONENT(Level50Stage3);
REGISTER_COMPONENT(Level50Stage4);
REGISTER_COMPONENT(Level50Stage5);

}  // namespace pondero
