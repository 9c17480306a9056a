/*
 * Three switches share one click routine: it reports Source(), flips the state through Reverse()
 * and then runs the base click. The buttons keep no copy of their state, but read and flip it in
 * the audio manager or behind the notification seam.
 */
#include "game/screens/settings/setting_toggles.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/services/game_services.h"
#include "game/screens/screen_seams.h"

namespace pondero {

REGISTER_COMPONENT(SoundButton);
REGISTER_COMPONENT(MusicButton);
REGISTER_COMPONENT(NotificationButton);

void SettingToggle::OnClick() {
  FirebaseConstants::SendSettingsEvent(Source());
  Reverse();
  SettingButtonBase::OnClick();
}

bool SoundButton::Status() const { return GameServices::Get<AudioManager>()->SoundStatus(); }
void SoundButton::Reverse() { GameServices::Get<AudioManager>()->ReverseSoundStatus(); }

bool MusicButton::Status() const { return GameServices::Get<AudioManager>()->MusicStatus(); }
void MusicButton::Reverse() { GameServices::Get<AudioManager>()->ReverseMusicStatus(); }

bool NotificationButton::Status() const { return Seam<INotifications>().IsNotificationsAllowed(); }
void NotificationButton::Reverse() { Seam<INotifications>().ReverseNotificationStatus(); }

void NotificationButton::OnCreate() {
  SettingToggle::OnCreate();
  // The status can change without a click here, so the icon follows the signal too.
  On(Seam<INotifications>().OnNotificationStatusChanged, [this] { UpdateIcon(); });
  if (!Seam<INotifications>().IsAvailable()) Hide();
}

}  // namespace pondero
