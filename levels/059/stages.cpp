#include "engine/base/strings.h"
#include "engine/text/world_text.h"
#include "levels/kit/gags.h"

namespace pondero {

namespace {

// The number an object's name gives, 0 for any other name.
int NumberIn(const Ref<Object>& object) { return ParseInt(object->Name()).value_or(0); }

}  // namespace

// Four numbers for four boxes, each labelled with a sum that only one of them answers.
class Level59Stage1 : public Stage {
  List<Ref<Dragger>> _numbers;
  List<Ref<TriggerEmitter>> _numberTriggers;
  List<int> _correctBox{24, 4, 1, 16};
  Color _placedColor = Color::Rgb(0x186648);
  Sound clickDingSFX;
  FIELDS(Stage, _numbers, _numberTriggers, _correctBox, _placedColor, clickDingSFX)

  List<int> _curBox{0, 0, 0, 0};
  int _count = 0;
  OptionalRef<Collider> _curTrigger;
  List<Ref<Collider>> _touched;

  void Setup() override {
    for (const auto& trigger : _numberTriggers) {
      OnEnter(trigger, "CustomTag1", [this](Ref<Collider> box) {
        _touched.push_back(box);
        _curTrigger = box;
      });
      // Leaving a box forgets only that box: one passed on the way, even in the same step, must
      // not undo the one the number still lies on.
      On(trigger->onTriggerExit2D, [this](Ref<Collider> box) {
        std::erase(_touched, box);
        _curTrigger = _touched.empty() ? OptionalRef<Collider>() : _touched.back();
      });
    }
    for (const auto& number : _numbers) {
      On(number->onDragEnded, [this, number] { LetGo(number); });
      RefuseWhenDroppedInVain(*this, number);
    }
  }

  void LetGo(const Ref<Dragger>& number) {
    if (!_curTrigger) return number->ResetPosition(true, true);
    const Ref<Collider> box = _curTrigger;
    const int index = NumberIn(box->Parent());
    number->Deactivate();
    number->CancelResetPositionAnimation();
    number->SetParent(box->Parent());
    number->SetLocalPosition({0, 0, -1});
    const int value = NumberIn(number);
    _curBox[index] = value;
    box->SetEnabled(false);
    _touched.clear();
    _curTrigger = {};
    number->GetInChildren<WorldText>()->color = _placedColor;
    if (_curBox[index] != _correctBox[index]) return Mistake(1);
    Play(clickDingSFX);
    if (++_count == 4) _curBox == _correctBox ? Complete(1) : Mistake(1);
  }
};

// Nine buttons, pressed in the order the snail's trail passes them.
class Level59Stage2 : public Stage {
  List<Ref<Toucher>> _btns;
  List<int> _correctOrder{1, 5, 7, 8, 9, 2, 3, 6, 4};
  Color _green = Color::Rgb(0xB1CC33);
  Sound clickDingSFX;
  FIELDS(Stage, _btns, _correctOrder, _green, clickDingSFX)

  List<int> _curOrder = List<int>(9, 0);
  int _count = 0;

  void Setup() override {
    for (const auto& button : _btns) On(button->onClick, [this, button] { Press(button); });
  }

  void Press(const Ref<Toucher>& button) {
    button->Deactivate();
    const int value = NumberIn(button);
    if (value != _correctOrder[_count]) return Mistake(1);
    _curOrder[_count] = value;
    button->Get<Sprite>()->color = _green;
    Play(clickDingSFX);
    if (++_count == _correctOrder.Count()) Complete();
  }
};

// The week's first letters, and the gap at the end: the first text dropped in it decides.
class Level59Stage3 : public Stage {
  Ref<TriggerEmitter> _triggerEmitter;
  Ref<WorldText> _missingTxt;
  Color _red = Color::Rgb(0xD22F27), _green = Color::Rgb(0x5C9E31);
  FIELDS(Stage, _triggerEmitter, _missingTxt, _red, _green)

  void Setup() override {
    for (const auto& choice : GetAllInChildren<Dragger>()) RefuseWhenDroppedInVain(*this, choice);
    On(_triggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      const OptionalRef<WorldText> text = other->GetInChildren<WorldText>();
      if (!text) return;
      _missingTxt->text = text->text;
      other->GetObject()->Hide();
      const bool right = other->HasTag("CustomTag1");
      _missingTxt->color = right ? _green : _red;
      right ? Complete(1) : Mistake(1, 1);
    });
  }
};

REGISTER_COMPONENT(Level59Stage1);
REGISTER_COMPONENT(Level59Stage2);
REGISTER_COMPONENT(Level59Stage3);

}  // namespace pondero
