#include "game/level/tools/keyboards.h"
#include "levels/kit/stage.h"

namespace pondero {

// The candles that burn melt away; only the two that were blown out are left.
class Level155Stage2 : public Stage {
  static constexpr int CorrectAnswer = 2;

  Ref<NumberKeyboard> _numberKeyboard;
  List<Ref<Object>> _burningCandles;
  FIELDS(Stage, _numberKeyboard, _burningCandles)

  void Setup() override {
    _numberKeyboard->ClearInput();
    On(_numberKeyboard->onSubmit, [this](int answer) { OnAnswerSubmitted(answer); });
  }

  void OnAnswerSubmitted(int answer) {
    if (answer == CorrectAnswer) {
      _numberKeyboard->Deactivate();
      for (auto candle : _burningCandles) ScaleY(candle, 0, 0.5f);
      // Over the keys, which are done with: anywhere on the shelf it would hide a candle that is
      // left, and those two are the answer. Low enough to leave the typed answer in sight.
      Complete(0, _numberKeyboard->Position().XY() + Vec2(0, -0.45f));
    } else {
      _numberKeyboard->ClearInput();
      Mistake(1);
    }
  }
};

REGISTER_COMPONENT(Level155Stage2);

}  // namespace pondero
