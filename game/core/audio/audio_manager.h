#pragma once

#include <optional>
#include <string>

#include "engine/audio/sound.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// The player's sound and music switches. Reached through GameServices::Get<AudioManager>().
class AudioManager : public Component {
 public:
  static constexpr std::string_view SOUND_STATUS_KEY = "com.tarvo.soundStatus";
  static constexpr std::string_view MUSIC_STATUS_KEY = "com.tarvo.musicStatus";

  std::string MenuPlaylist;
  std::string GameplayPlaylist;
  Sound ClickSound;
  Sound ApplauseSound;
  FIELDS(Component, MenuPlaylist, GameplayPlaylist, ClickSound, ApplauseSound)

  bool SoundStatus() const;
  bool MusicStatus() const;
  void SetSoundStatus(bool isActive);
  void SetMusicStatus(bool isActive);
  void ReverseSoundStatus() { SetSoundStatus(!SoundStatus()); }
  void ReverseMusicStatus() { SetMusicStatus(!MusicStatus()); }

  // Silences the music while an ad plays. The player's own setting is never touched.
  void ChangeMusicStatusByAdManager(bool isMuted);
  void StartPlaylist(std::string_view playlistName);

  void OnStart() override;

 private:
  bool IsMusicAudible() const { return MusicStatus() && !_mutedByAd; }
  void ApplySoundStatus();
  void ApplyMusicStatus();

  mutable std::optional<bool> _soundStatus, _musicStatus;
  bool _mutedByAd = false;
};

}  // namespace pondero
