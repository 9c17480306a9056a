#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The die is loaded: it always goes 2, 3, 5, round and round. Pick the number it will show next,
// then roll. A roll with nothing picked costs nothing, and gives the cycle away.
class Level83Stage2 : public Stage {
  static constexpr float ROLL_DURATION = 0.5f;

  Color _green, _red;
  Ref<Toucher> _rollButton;
  List<Ref<Object>> _dices;
  List<Ref<Sprite>> _numberButtons;
  Sound diceRollSFX, numberSelectSFX;
  FIELDS(Stage, _green, _red, _rollButton, _dices, _numberButtons, diceRollSFX, numberSelectSFX)

  std::vector<int> _diceValues = {2, 3, 5};
  int _activeDiceIndex = 0, _selectedNumber = 0;
  bool _rolling = false;

  void Setup() override {
    On(_rollButton->onPress, [this] { StartRoutine(Roll()); });
    for (int i = 0; i < static_cast<int>(_numberButtons.size()); ++i)
      On(_numberButtons[i]->GetObject()->Get<Toucher>()->onClick,
         [this, i] { OnNumberButtonPressed(i); });
  }

  void OnNumberButtonPressed(int index) {
    // The guess is the number picked when the die was thrown: while it rolls, none is changed.
    if (_rolling) return void(Refuse(_numberButtons[index]->GetObject()));
    Play(numberSelectSFX);
    if (_selectedNumber == index + 1) {
      _numberButtons[index]->color = Color::White();
      _selectedNumber = 0;
      return;
    }
    for (const auto& button : _numberButtons) button->color = Color::White();
    _numberButtons[index]->color = _green;
    _selectedNumber = index + 1;
  }

  Routine Roll() {
    _rollButton->Deactivate();
    _rolling = true;
    Play(diceRollSFX);
    const auto die = _dices[_activeDiceIndex];
    Shake(die, ROLL_DURATION, 1, {.vibrato = 10, .randomness = 90, .fadeOut = true});
    ShakeRotation(die, ROLL_DURATION, 20, {.vibrato = 10, .randomness = 90, .fadeOut = true});
    co_await Delay(ROLL_DURATION);
    _rolling = false;
    die->Hide();
    _activeDiceIndex = (_activeDiceIndex + 1) % static_cast<int>(_dices.size());
    _dices[_activeDiceIndex]->Show();
    if (_selectedNumber == 0) {
      _rollButton->Activate();
    } else if (_selectedNumber == _diceValues[_activeDiceIndex]) {
      Complete(0.5f);
    } else {
      // The red one is remembered: the player may clear or move the pick within the second, and
      // the reset still whitens it and gives the roll back.
      const int red = _selectedNumber - 1;
      _numberButtons[red]->color = _red;
      Mistake(0, 0, {}, false);
      WaitAndDo(1, [this, red] {
        _numberButtons[red]->color = Color::White();
        if (_selectedNumber > 0) _numberButtons[_selectedNumber - 1]->color = Color::White();
        _rollButton->Activate();
        _selectedNumber = 0;
      });
    }
  }
};

REGISTER_COMPONENT(Level83Stage2);

}  // namespace pondero
