/*
 * Connects button clicks to sounds and actions. ButtonBase subscribes once and calls the virtual
 * OnClick, which subclasses extend.
 */
#include "game/core/ui/buttons.h"

#include "engine/audio/audio.h"
#include "game/core/ui/layout_base.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

REGISTER_COMPONENT(ClickSound);
REGISTER_COMPONENT(CloseUIButton);

void ButtonBase::OnCreate() {
  On(GetButton()->onClick, [this] {
    if (IsEnabled()) OnClick();
  });
}

void ButtonBase::OnClick() {
  PlayClickSound();
  Haptic();
}

void ButtonBase::PlayClickSound() {
  const std::string name = ClickSFX();
  Audio::Play(name.empty() ? "SFX_Button_Click" : name);
}

void ClickSound::OnCreate() {
  On(GetOrAdd<Button>()->onClick, [this] {
    const auto isEnabled = [](const Ref<ButtonBase>& other) { return other->IsEnabled(); };
    // Checked at each click, so a disabled ButtonBase on the object leaves the sound to this
    // component.
    if (IsEnabled() && std::ranges::none_of(GetAll<ButtonBase>(), isEnabled)) Audio::Play(sound);
  });
}

Ref<UIBase> CloseUIButton::TargetUI() {
  if (!targetUI) targetUI = GetInParent<UIBase>();
  return targetUI;
}

void CloseUIButton::OnClick() {
  ButtonBase::OnClick();
  // Stops further clicks while the UI is closing; OnEnable makes the button usable again.
  GetButton()->interactable = false;
  if (const Ref<LayoutBase> layout = TargetUI().As<LayoutBase>()) {
    layout->NavigateToPreviousLayoutAsync();
  } else if (const Ref<PopupBase> popup = TargetUI().As<PopupBase>()) {
    popup->SetActivationStateAsync(false);
  }
}

void SettingButtonBase::OnClick() {
  ButtonBase::OnClick();
  // Status must already have been flipped by the subclass, or the old icon would stay.
  UpdateIcon();
}

}  // namespace pondero
