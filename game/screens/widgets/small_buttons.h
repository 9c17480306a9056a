#pragma once

#include "game/core/ui/buttons.h"

namespace pondero {

// Goes home at once, without asking.
class HomeButton final : public ButtonBase {
 public:
  std::string ClickSFX() const override { return "SFX_Button_Back"; }

 private:
  void OnClick() override;
};

// Opens and closes the menu inside a level, which pauses the game.
class SettingsGameplayButton final : public ButtonBase {
 public:
  Ref<Image> fadeImage;  // Dims the level; a tap on it closes the menu.
  Picture settingsSprite, closeSprite;
  Ref<Object> settingsHolder;
  FIELDS(ButtonBase, fadeImage, settingsSprite, closeSprite, settingsHolder)

  bool IsOn() const { return _isOn; }
  void SetOn(bool isOn);

  void OnCreate() override;
  void OnDisable() override;

 private:
  void OnClick() override;

  bool _isOn = false;
};

// The click of a plain button.
class ButtonSounds final : public Component {
 public:
  std::string clickSFX;  // Empty: the audio manager's.
  FIELDS(Component, clickSFX)

  void OnCreate() override;
};

}  // namespace pondero
