/*
 * Scene keypads that build up an input and show it in inputText. Each wires its keys in OnStart.
 * For the tile, letter and number keyboards the shown text is itself the stored input, read back
 * through Input; the selector keeps an int and only displays it. The tile keyboard judges the
 * input after every tile, while the others wait for a submit key.
 */
#include "game/level/tools/keyboards.h"

#include "engine/audio/audio.h"
#include "engine/base/strings.h"

namespace pondero {

REGISTER_COMPONENT(KeyboardWithDragger);
REGISTER_COMPONENT(LetterKeyboard);
REGISTER_COMPONENT(NumberKeyboard);
REGISTER_COMPONENT(NumberSelector);

std::string& KeyboardBase::TextOf(const Ref<Object>& key) {
  return key->GetInChildren<WorldText>(Inactive::Include)->text;
}

void KeyboardBase::PlaySound(const char* name) const {
  if (playPressSound) Audio::Play(name);
}

void KeyboardWithDragger::OnStart() {
  // Reset pairs these with keyboardItems by index, so the tiles must keep their order and number
  // from here on.
  for (const auto& tile : keyboardItems) _homes.push_back(tile->LocalPosition());
  On(inputArea->onTriggerEnter2D, [this](Ref<Collider> other) { Take(other); });
  On(keyboardReset->onPress, [this] { Reset(); });
}

void KeyboardWithDragger::Take(const Ref<Object>& tile) {
  // Other colliders may enter the area too; only listed tiles are typed.
  if (!keyboardItems.Contains(tile)) return;
  tile->Hide();
  inputText->text += TextOf(tile);
  PlayKeySound();
  onChange(Input() == correctInput);
}

void KeyboardWithDragger::Reset() {
  for (int i = 0; i < keyboardItems.Count(); ++i) {
    keyboardItems[i]->SetLocalPosition(_homes[i]);
    keyboardItems[i]->Show();
  }
  // Clearing raises no onChange.
  inputText->text.clear();
  PlayResetSound();
}

void LetterKeyboard::OnStart() {
  for (const auto& key : keyboardLetters) {
    // TextOf returns a reference, so this changes the key's own label, and with it what the key
    // types later.
    if (isLowercase) TextOf(key) = ToLower(TextOf(key));
    On(key->onPress, [this, key] {
      inputText->text = (onlySingleLetter ? "" : Input()) + TextOf(key);
      PlayKeySound();
    });
  }
  On(keyboardSubmit->onPress, [this] {
    onSubmit(Input());
    PlaySubmitSound();
  });
  On(keyboardReset->onPress, [this] {
    inputText->text.clear();
    PlayResetSound();
  });
}

void NumberKeyboard::OnStart() {
  for (const auto& key : keyboardLetters) On(key->onPress, [this, key] { Enter(TextOf(key)); });
  On(keyboardSubmit->onPress, [this] { Submit(); });
  On(keyboardReset->onPress, [this] {
    ClearInput();
    PlayResetSound();
  });
}

void NumberKeyboard::ClearInput() {
  _digitCount = 0;
  inputText->text.clear();
}

void NumberKeyboard::Enter(const std::string& key) {
  const std::optional<int> digit = ParseInt(key);
  // The limit counts accepted keys: with 3 allowed, a fourth is ignored without a sound.
  if (!digit || (allowedDigitCount != 0 && _digitCount >= allowedDigitCount)) return;
  ++_digitCount;
  inputText->text += std::to_string(*digit);
  PlayKeySound();
}

void NumberKeyboard::Submit() {
  const std::optional<int> number = ParseInt(Input());
  // Nothing to send: the tick clicks as the eraser does, so that the press is not met by silence.
  if (!number) return PlayResetSound();
  onSubmit(*number);
  PlaySubmitSound();
}

void NumberSelector::OnStart() {
  SetValue(initialValue);
  for (const auto& [key, step] : {std::pair(plus, 1), std::pair(minus, -1)}) {
    On(key->onPress, [this, step] {
      // Widened to 64 bits so that a step past the largest int cannot overflow before SetValue
      // clamps it; at a maximum of 99, 99 + 1 goes in as 100 and stays 99.
      SetValue(int64_t{_value} + step);
      PlayKeySound();
    });
  }
  On(submit->onPress, [this] {
    onSubmit(_value);
    PlaySubmitSound();
  });
}

void NumberSelector::SetValue(int64_t value) {
  _value = static_cast<int>(Clamp(value, minValue, maxValue));
  inputText->text = std::to_string(_value);
}

}  // namespace pondero
