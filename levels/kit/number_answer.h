#pragma once

#include "engine/text/world_text.h"
#include "game/level/tools/keyboards.h"
#include "levels/kit/stage.h"

namespace pondero {

// A stage answered by one number typed on its keypad, which is then written into the picture.
struct NumberAnswer {
  int number = 0;
  // The slot moves this far along x before it is written in, to sit where the picture has room.
  float shiftX = 0;
  float completeDelay = 0;
  // Every number tried is written in, and the keypad takes no second one.
  bool writesEveryTry = false;
};

// Listens to the keypad: the number completes the stage, any other is mistake 0.
void AnswerWithNumber(Stage& stage, const Ref<NumberKeyboard>& keypad, const Ref<WorldText>& slot,
                      NumberAnswer answer);

}  // namespace pondero
