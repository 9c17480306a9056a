#include "game/level/tools/keyboards.h"
#include "levels/kit/stage.h"

namespace pondero {

// A riddle whose answer is typed on the keypad.
template <int kAnswer>
class Level27Stage : public Stage {
  Ref<NumberKeyboard> _keyboard;
  FIELDS(Stage, _keyboard)

  void Setup() override {
    On(_keyboard->onSubmit, [this](int number) {
      if (number == kAnswer) return Complete();
      _keyboard->ClearInput();
      Mistake(1);
    });
  }
};

REGISTER_COMPONENT_AS(Level27Stage<3>, Level27Stage1);
REGISTER_COMPONENT_AS(Level27Stage<5>, Level27Stage2);
REGISTER_COMPONENT_AS(Level27Stage<4>, Level27Stage3);

}  // namespace pondero
