#include "game/level/tools/keyboards.h"
#include "levels/kit/stage.h"

namespace pondero {

// Boxes are filled in turn from the keypad. A box's first child is its text, which is named after
// the number it wants; the second is its frame.
class Level17Stage : public Stage {
  List<Ref<Toucher>> inputBoxes;
  Ref<Object> inputBoxBigRef, inputBoxNormalRef;
  Color green;
  Ref<NumberKeyboard> numberKeyboard;
  int givenNumberCounter = 0;
  FIELDS(Stage, inputBoxes, inputBoxBigRef, inputBoxNormalRef, green, numberKeyboard,
         givenNumberCounter)

  Ref<Toucher> selectedInputBox;
  Tween _selection;

  void Setup() override {
    AutoSelection();
    On(numberKeyboard->onSubmit, [this](int number) { KeyboardInput(number); });
    // A box is filled from the keypad, not by a tap: tapped, any box only points to the one that
    // takes the next number.
    for (const auto& box : inputBoxes) On(box->onClick, [this] { PointToSelected(); });
  }

  void PointToSelected() {
    if (_selection.IsActive()) return;
    _selection = PunchScale(selectedInputBox, 0.15f, 0.3f, 4);
  }

  void AutoSelection() {
    selectedInputBox = inputBoxes[givenNumberCounter];
    _selection = Sequence()
                     .Append(ScaleTo(selectedInputBox, inputBoxBigRef, 0.1f))
                     .Append(ScaleTo(selectedInputBox, inputBoxNormalRef, 0.1f))
                     .Join(TintFrame(green));
  }

  void KeyboardInput(int number) {
    const auto answer = selectedInputBox->Child(0)->Get<WorldText>();
    if (!answer->text.empty()) return;
    answer->text = std::to_string(number);
    selectedInputBox->Deactivate();
    numberKeyboard->ClearInput();
    _selection.Complete();
    TintFrame(Color::Black());
    if (answer->text != answer->Name()) {
      Mistake(0, 0.5f);
    } else if (++givenNumberCounter < inputBoxes.Count()) {
      AutoSelection();
    } else {
      Complete();
    }
  }

  Tween TintFrame(Color color) {
    return Tint(selectedInputBox->Child(1)->Get<Sprite>(), color, 0.1f);
  }
};

REGISTER_COMPONENT_AS(Level17Stage, Level17Stage1);
REGISTER_COMPONENT_AS(Level17Stage, Level17Stage2);
REGISTER_COMPONENT_AS(Level17Stage, Level17Stage3);

}  // namespace pondero
