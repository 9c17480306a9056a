#include "game/level/tools/keyboards.h"
#include "levels/kit/stage.h"

namespace pondero {

// A riddle whose answer is typed on the keypad.
template <int kAnswer>
class Level27Stage : public Stage {
  Ref<NumberKeyboard> _keyboard;
  // What the right answer sets going, shown while the tick is up, and what it puts an end to.
  OptionalRef<Object> _solved, _unsolved;
  // Things in the picture that a tap only wobbles: the answer is typed, not done.
  List<Ref<Toucher>> _wobbly;
  Sound popSFX;
  FIELDS(Stage, _keyboard, _solved, _unsolved, _wobbly, popSFX)

  void Setup() override {
    for (auto thing : _wobbly) {
      On(thing->onPress, [this, thing] {
        Play(popSFX);
        PunchRotation(thing, 12, 0.4f, 6);
      });
    }
    On(_keyboard->onSubmit, [this](int number) {
      if (number == kAnswer) {
        if (_unsolved) _unsolved->Hide();
        if (_solved) _solved->Show();
        return Complete();
      }
      _keyboard->ClearInput();
      Mistake(1);
    });
  }
};

REGISTER_COMPONENT_AS(Level27Stage<3>, Level27Stage1);
REGISTER_COMPONENT_AS(Level27Stage<5>, Level27Stage2);
REGISTER_COMPONENT_AS(Level27Stage<4>, Level27Stage3);

}  // namespace pondero
