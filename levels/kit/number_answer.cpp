/*
 * Judges each submitted number in one listener, which reports to the stage.
 */
#include "levels/kit/number_answer.h"

namespace pondero {

void AnswerWithNumber(Stage& stage, const Ref<NumberKeyboard>& keypad, const Ref<WorldText>& slot,
                      NumberAnswer answer) {
  stage.On(keypad->onSubmit, [&stage, keypad, slot, answer](int number) {
    if (answer.writesEveryTry) {
      keypad->Deactivate();
      slot->SetText(std::to_string(number));
    }
    // A wrong number leaves before the shift, so further tries do not push the slot along.
    if (number != answer.number) {
      stage.Mistake(0);
      return;
    }
    slot->Translate({answer.shiftX, 0, 0});
    slot->SetText(std::to_string(number));
    stage.Complete(answer.completeDelay);
  });
}

}  // namespace pondero
