#pragma once

#include "engine/text/world_text.h"
#include "game/level/tools/toucher.h"
#include "game/level/tools/trigger_emitter.h"

// Keypads inside a scene. A key counts at the moment of the press, and types the WorldText on or
// beneath it. They ignore their own activity: switch off a key's Toucher instead.
namespace pondero {

class KeyboardBase : public ToolBase {
 public:
  Ref<WorldText> inputText;
  bool playPressSound = true;
  FIELDS(ToolBase, inputText, playPressSound)

  const std::string& Input() const { return inputText->text; }

 protected:
  void PlayKeySound() const { PlaySound("SFX_Keyboard_Click"); }
  void PlaySubmitSound() const { PlaySound("SFX_Keyboard_Submit"); }
  void PlayResetSound() const { PlaySound("SFX_Keyboard_Reset"); }
  static std::string& TextOf(const Ref<Object>& key);

 private:
  void PlaySound(const char* name) const;
};

// Letter tiles that are dragged into an area.
class KeyboardWithDragger : public KeyboardBase {
 public:
  std::string correctInput;
  List<Ref<Object>> keyboardItems;
  Ref<TriggerEmitter> inputArea;
  Ref<Toucher> keyboardReset;
  FIELDS(KeyboardBase, correctInput, keyboardItems, inputArea, keyboardReset)

  Event<bool> onChange;  // whether the input is now correct

  void OnStart() override;

 private:
  void Take(const Ref<Object>& tile);
  void Reset();

  List<Vec3> _homes;
};

class LetterKeyboard : public KeyboardBase {
 public:
  List<Ref<Toucher>> keyboardLetters;
  Ref<Toucher> keyboardSubmit, keyboardReset;
  bool isLowercase = false;
  bool onlySingleLetter = false;
  FIELDS(KeyboardBase, keyboardLetters, keyboardSubmit, keyboardReset, isLowercase,
         onlySingleLetter)

  Event<std::string> onSubmit;

  void OnStart() override;
};

class NumberKeyboard : public KeyboardBase {
 public:
  int allowedDigitCount = 0;  // 0 for any number
  List<Ref<Toucher>> keyboardLetters;
  Ref<Toucher> keyboardSubmit, keyboardReset;
  FIELDS(KeyboardBase, allowedDigitCount, keyboardLetters, keyboardSubmit, keyboardReset)

  Event<int> onSubmit;  // not for an empty input, or one too long for an int

  void ClearInput();

  void OnStart() override;

 private:
  void Enter(const std::string& key);
  void Submit();

  int _digitCount = 0;
};

// A number that is counted up and down.
class NumberSelector : public KeyboardBase {
 public:
  int initialValue = 0;
  int minValue = 0;
  int maxValue = 99;
  Ref<Toucher> plus, minus, submit;
  FIELDS(KeyboardBase, initialValue, minValue, maxValue, plus, minus, submit)

  Event<int> onSubmit;

  void OnStart() override;

 private:
  void SetValue(int64_t value);

  int _value = 0;
};

}  // namespace pondero
