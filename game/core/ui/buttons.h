#pragma once

#include "engine/audio/sound.h"
#include "engine/ui/button.h"
#include "game/core/ui/ui_base.h"

namespace pondero {

// Gives the Button on its object something to do. While disabled it leaves the clicks alone.
class ButtonBase : public UiActor {
 public:
  Ref<Button> GetButton() { return GetOrAdd<Button>(); }

  virtual std::string ClickSFX() const { return _clickSFX; }
  virtual void SetClickSFX(std::string name) { _clickSFX = std::move(name); }

  virtual void Show() { SetActive(true); }
  virtual void Hide() { SetActive(false); }

  void OnCreate() override;

 protected:
  // Plays the sound; an override calls it too.
  virtual void OnClick();
  virtual void PlayClickSound();
  virtual void Haptic() {}

 private:
  std::string _clickSFX;
};

// The click of a plain Button. It keeps quiet where a ButtonBase makes the sound.
class ClickSound final : public Component {
 public:
  Sound sound{"SFX_Button_Click"};
  FIELDS(Component, sound)

  void OnCreate() override;
};

// Hides the popup it is in, or leaves its layout for the previous one.
class CloseUIButton : public ButtonBase {
 public:
  OptionalRef<UIBase> targetUI;  // Unset: the nearest one above.
  FIELDS(ButtonBase, targetUI)

  Ref<UIBase> TargetUI();
  std::string ClickSFX() const override { return "SFX_Button_Back"; }
  void OnEnable() override { GetButton()->interactable = true; }

 protected:
  void OnClick() override;
};

// An on/off setting. A subclass's OnClick flips the setting, and then calls the one here.
class SettingButtonBase : public ButtonBase {
 public:
  Picture onIcon, offIcon;
  FIELDS(ButtonBase, onIcon, offIcon)

  virtual bool Status() const = 0;
  void UpdateIcon() { GetButton()->TargetImage()->image = Status() ? onIcon : offIcon; }
  void OnEnable() override { UpdateIcon(); }

 protected:
  void OnClick() override;
};

}  // namespace pondero
