#include "levels/kit/stage.h"

namespace pondero {

// A riddle with a row of buttons. The right one is known by its name.
class Level40Stage : public Stage {
  Ref<Object> buttonContainer;
  // What the right answer shows, and what it hides.
  OptionalRef<Object> _solved, _unsolved;
  std::string correctAnswerIndex = "2";
  Color yellow, green, red;
  FIELDS(Stage, buttonContainer, _solved, _unsolved, correctAnswerIndex, yellow, green, red)

  void Prepare() override {
    for (auto button : buttonContainer->Children()) button->Get<Sprite>()->color = yellow;
  }

  void Setup() override {
    for (auto button : buttonContainer->Children()) {
      On(button->Get<Toucher>()->onClick, [this, button] { SelectTheButton(button); });
    }
  }

  void SelectTheButton(const Ref<Object>& button) {
    const bool isRight = button->Name() == correctAnswerIndex;
    isRight ? Complete(0.3f) : Mistake(0, 1.2f);
    button->Get<Sprite>()->color = isRight ? green : red;
    if (!isRight) return;
    if (_unsolved) _unsolved->Hide();
    if (_solved) _solved->Show();
  }
};

REGISTER_COMPONENT_AS(Level40Stage, Level40Stage1);
REGISTER_COMPONENT_AS(Level40Stage, Level40Stage2);
REGISTER_COMPONENT_AS(Level40Stage, Level40Stage3);
REGISTER_COMPONENT_AS(Level40Stage, Level40Stage4);
REGISTER_COMPONENT_AS(Level40Stage, Level40Stage5);

}  // namespace pondero
