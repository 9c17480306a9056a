#include "levels/kit/number_answer.h"

namespace pondero {

// Three questions, each answered by one number on the keypad, which is written into its slot.
class Level67Stage : public Stage {
 protected:
  Ref<NumberKeyboard> numberKeyboard;
  Ref<WorldText> resultText;
  FIELDS(Stage, numberKeyboard, resultText)

  virtual NumberAnswer Answer() const = 0;

  void Setup() override { AnswerWithNumber(*this, numberKeyboard, resultText, Answer()); }
};

// Four legs, two legs and eight legs.
class Level67Stage1 : public Level67Stage {
  NumberAnswer Answer() const override { return {.number = 14, .shiftX = 0.1f}; }
};

// The card hangs upside down.
class Level67Stage2 : public Level67Stage {
  NumberAnswer Answer() const override { return {.number = 18}; }
};

// The cake is seen in the mirror.
class Level67Stage3 : public Level67Stage {
  NumberAnswer Answer() const override { return {.number = 46, .shiftX = 0.2f}; }
};

REGISTER_COMPONENT(Level67Stage1);
REGISTER_COMPONENT(Level67Stage2);
REGISTER_COMPONENT(Level67Stage3);

}  // namespace pondero
