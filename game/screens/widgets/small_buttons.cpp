/*
 * Small buttons for going home, for the menu inside a level and for a plain click sound. The menu
 * button changes state only through SetOn, which keeps flag, dimming, icon, menu and pause in
 * step.
 */
#include "game/screens/widgets/small_buttons.h"

#include "engine/audio/audio.h"
#include "engine/ui/pointer_events.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/pause/game_pause.h"
#include "game/core/services/game_services.h"
#include "game/level/level_manager.h"

namespace pondero {

REGISTER_COMPONENT(HomeButton);
REGISTER_COMPONENT(SettingsGameplayButton);
REGISTER_COMPONENT(ButtonSounds);

void HomeButton::OnClick() {
  ButtonBase::OnClick();
  LevelManager::ReturnHomepage();
}

void SettingsGameplayButton::OnCreate() {
  ButtonBase::OnCreate();
  On(fadeImage->GetOrAdd<PointerEvents>()->onClick, [this] { OnClick(); });
}

void SettingsGameplayButton::OnDisable() {
  // Closing here gives back the pause; otherwise a button disabled with its menu open would leave
  // the game held.
  if (_isOn) SetOn(false);
}

void SettingsGameplayButton::OnClick() {
  ButtonBase::OnClick();
  SetOn(!_isOn);
}

void SettingsGameplayButton::SetOn(bool isOn) {
  _isOn = isOn;
  fadeImage->SetActive(isOn);
  GetButton()->TargetImage()->image = isOn ? closeSprite : settingsSprite;
  settingsHolder->SetActive(isOn);
  isOn ? GamePause::Hold(this) : GamePause::Release(this);
}

void ButtonSounds::OnCreate() {
  On(GetOrAdd<Button>()->onClick, [this] {
    // Chosen at each click, so a sound set after creation still counts.
    if (clickSFX.empty()) {
      Audio::Play(GameServices::Get<AudioManager>()->ClickSound);
    } else {
      Audio::Play(clickSFX);
    }
  });
}

}  // namespace pondero
