/*
 * Keeps the player's sound and music switches in step with the stored settings and the audio
 * engine. A setter writes the cached value and the stored one, then applies it, so the apply
 * methods read the new state. Music has a second condition, the ad mute, which lives only in
 * memory and is never stored.
 */
#include "game/core/audio/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/storage/settings.h"

namespace pondero {
namespace {

// The setting is read on first use and then served from the cache; a key never stored counts as
// on.
bool Read(std::optional<bool>& status, std::string_view key) {
  if (!status) status = Settings::GetBool(key, true);
  return *status;
}

void Store(std::optional<bool>& status, std::string_view key, bool isActive) {
  status = isActive;
  Settings::SetBool(key, isActive);
  Settings::Flush();
}

}  // namespace

REGISTER_COMPONENT(AudioManager);

bool AudioManager::SoundStatus() const { return Read(_soundStatus, SOUND_STATUS_KEY); }
bool AudioManager::MusicStatus() const { return Read(_musicStatus, MUSIC_STATUS_KEY); }

void AudioManager::SetSoundStatus(bool isActive) {
  Store(_soundStatus, SOUND_STATUS_KEY, isActive);
  ApplySoundStatus();
}

void AudioManager::SetMusicStatus(bool isActive) {
  Store(_musicStatus, MUSIC_STATUS_KEY, isActive);
  ApplyMusicStatus();
}

void AudioManager::ChangeMusicStatusByAdManager(bool isMuted) {
  // The flag is stored even while music is off, so switching music on during an ad stays silent.
  // Repeating the same value does not restart the playlists.
  if (std::exchange(_mutedByAd, isMuted) != isMuted && MusicStatus()) ApplyMusicStatus();
}

void AudioManager::StartPlaylist(std::string_view playlistName) {
  Audio::ChangePlaylist(playlistName, IsMusicAudible());
}

void AudioManager::OnStart() {
  ApplySoundStatus();
  ApplyMusicStatus();
}

void AudioManager::ApplySoundStatus() {
  for (const std::string& bus : Audio::BusNames()) Audio::SetBusMuted(bus, !SoundStatus());
  Log::Info("Sound status updated!: {}", SoundStatus() ? "True" : "False");
}

void AudioManager::ApplyMusicStatus() {
  if (IsMusicAudible()) {
    Audio::RestartPlaylists();
  } else {
    Audio::StopPlaylists();
  }
  Log::Info("Music status updated!: {}", IsMusicAudible() ? "True" : "False");
}

}  // namespace pondero
