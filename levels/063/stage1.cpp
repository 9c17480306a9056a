#include "levels/kit/number_answer.h"

namespace pondero {

// The spider waves hello with one of its eight legs, so it stands on seven.
class Level63Stage1 : public Stage {
  Ref<NumberKeyboard> numberKeyboard;
  Ref<WorldText> textField;
  FIELDS(Stage, numberKeyboard, textField)

  void Setup() override {
    AnswerWithNumber(*this, numberKeyboard, textField,
                     {.number = 7, .completeDelay = 0.5f, .writesEveryTry = true});
  }
};

REGISTER_COMPONENT(Level63Stage1);

}  // namespace pondero
