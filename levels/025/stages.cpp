#include "levels/kit/stage.h"

namespace pondero {

// A quiz: one of the cards is the answer.
class Level25Stage : public Stage {
  List<Ref<Toucher>> options;
  Ref<Toucher> answer;
  FIELDS(Stage, options, answer)

  void Setup() override {
    for (auto option : options) {
      On(option->onClick, [this, option] {
        const bool isRight = option == answer;
        Tint(option->Get<Sprite>(), isRight ? Color{0, 1, 0} : Color{1, 0, 0}, 0.1f);
        isRight ? Complete() : Mistake(1);
      });
    }
  }
};

REGISTER_COMPONENT_AS(Level25Stage, Level25Stage1);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage2);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage3);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage4);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage5);

}  // namespace pondero
