#include "levels/kit/number_answer.h"

namespace pondero {

// The spider waves hello with one of its eight legs, so it stands on seven.
class Level63Stage1 : public Stage {
  Ref<NumberKeyboard> numberKeyboard;
  Ref<WorldText> textField;
  // Counted right, the spider bobs with joy, hearts over it.
  OptionalRef<Object> spider, spiderGlad;
  FIELDS(Stage, numberKeyboard, textField, spider, spiderGlad)

  void Setup() override {
    // Heard before the answer is judged, which ends the stage's handling of it.
    On(numberKeyboard->onSubmit, [this](int number) {
      if (number != 7) return;
      if (spider) PunchScale(spider, 0.12f, 0.5f, 4);
      if (spiderGlad) spiderGlad->Show();
    });
    AnswerWithNumber(*this, numberKeyboard, textField,
                     {.number = 7, .completeDelay = 0.5f, .writesEveryTry = true});
  }
};

REGISTER_COMPONENT(Level63Stage1);

}  // namespace pondero
