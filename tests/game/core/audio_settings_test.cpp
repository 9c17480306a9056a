/*
 * Checks that silence during an ad and the player's own switches stay apart, and that the switches
 * are stored. StartAudio runs one frame so that the manager has started before it is given a
 * playlist.
 */
#include "engine/audio/audio.h"
#include "engine/storage/settings.h"
#include "game/core/audio/audio_manager.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class AudioSettingsTest : public EngineTest {
 protected:
  Ref<AudioManager> StartAudio() {
    const Ref<AudioManager> audio = Build("AudioManager:")->Get<AudioManager>();
    Step();
    audio->StartPlaylist("Menu");
    return audio;
  }
};

TEST_F(AudioSettingsTest, AnAdSilencesTheMusicWithoutTouchingThePlayersSetting) {
  const Ref<AudioManager> audio = StartAudio();
  audio->ChangeMusicStatusByAdManager(true);
  // Silencing twice needs just one release, so the calls are not counted. The playlist requested
  // meanwhile is remembered and starts on release.
  audio->ChangeMusicStatusByAdManager(true);
  audio->StartPlaylist("Gameplay");
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
  EXPECT_FALSE(Settings::Has(AudioManager::MUSIC_STATUS_KEY));
  audio->ChangeMusicStatusByAdManager(false);
  EXPECT_EQ(Audio::PlayingPlaylist(), "Gameplay");

  // Once the player has turned music off, the end of an ad must not turn it on.
  audio->ReverseMusicStatus();
  audio->ChangeMusicStatusByAdManager(true);
  audio->ChangeMusicStatusByAdManager(false);
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
}

TEST_F(AudioSettingsTest, SwitchesSurviveAKillAndAnyValueButOneIsOff) {
  Settings::SetInt(AudioManager::MUSIC_STATUS_KEY, 2);
  StartAudio()->SetSoundStatus(false);
  Restart();
  StartAudio();
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
  for (const std::string& bus : Audio::BusNames()) EXPECT_TRUE(Audio::IsBusMuted(bus));
}

}  // namespace
}  // namespace pondero
