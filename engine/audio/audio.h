#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

// One playing of a sound. Dropping the handle lets the sound play on; an empty handle is harmless.
class SoundHandle {
 public:
  SoundHandle() = default;
  explicit SoundHandle(int voice) : _voice(voice) {}

  // Follows the game's clock, so the answer is the same muted or without an audio device.
  bool IsPlaying() const;
  void Stop() const;

 private:
  int _voice = 0;
};

// Sounds, the buses they play on, and music.
class Audio {
 public:
  // Plays once, or until stopped if the bank says the sound loops. An unknown name is logged.
  static SoundHandle Play(const Sound& sound, float volume = 1);
  static SoundHandle PlayLooping(const Sound& sound, float volume = 1);

  static std::vector<std::string> BusNames();
  static void SetBusMuted(std::string_view bus, bool muted);
  static bool IsBusMuted(std::string_view bus);
  static void StopBus(std::string_view bus);
  // Fades the bus to silence, then stops it and gives it its volume back.
  static void FadeOutBus(std::string_view bus, float seconds);

  // Makes `name` the current playlist. If it is that already and is playing, it plays on.
  static void ChangePlaylist(std::string_view name, bool start = true);
  static void RestartPlaylists();
  static void StopPlaylists();
  // The playlist that is being heard; empty when there is none.
  static std::string PlayingPlaylist();

  // Once a frame: runs fades and moves playlists on.
  static void Update();
};

}  // namespace engine
