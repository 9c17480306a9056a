/*
 * Plays sounds as numbered voices on named buses, and music as one voice at a time. Start looks a
 * sound up in the SoundBank, then Mixer::Start records the voice and starts it on the device under
 * the same id, which the SoundHandle keeps. The end of a voice is reckoned from Time::Unscaled,
 * not asked of the device. Audio::Update has to be called again and again, as it drops ended
 * voices, moves fades on and begins the next music clip.
 */
#include "engine/audio/audio.h"

#include <limits>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/base/time.h"

namespace engine {
namespace {

struct Voice {
  std::string bus;
  // Without the gain of the bus, which is multiplied in whenever the device is told.
  float volume = 1;
  double endsAt = 0;
};

struct Bus {
  struct Fade {
    double endsAt;
    float seconds;
  };
  bool muted = false;
  std::optional<Fade> fade;

  float Gain() const {
    if (muted) return 0;
    if (!fade) return 1;
    // Falls evenly from 1 to 0: with 0.5 seconds left of a 2 second fade, the gain is 0.25.
    return std::clamp(float(fade->endsAt - Time::Unscaled()) / fade->seconds, 0.f, 1.f);
  }
};

struct Music {
  std::string playlist;
  size_t clip = 0;
  int voice = 0;  // 0 while stopped.
};

struct Mixer {
  std::map<int, Voice> voices;
  std::map<std::string, Bus> buses;
  Music music;
  int lastVoice = 0;

  int Start(const AudioClip& clip, const std::string& bus, float volume, bool loop) {
    // An infinite end keeps Update from dropping a loop, which plays until it is stopped.
    const double endsAt =
        loop ? std::numeric_limits<double>::infinity() : Time::Unscaled() + clip.seconds;
    voices[++lastVoice] = {bus, volume, endsAt};
    Seam<IAudioDevice>().Start(lastVoice, clip.file, volume * buses[bus].Gain(), loop);
    return lastVoice;
  }

  bool IsPlaying(int id) const {
    const auto voice = voices.find(id);
    return voice != voices.end() && Time::Unscaled() < voice->second.endsAt;
  }

  void Stop(int id) {
    // An id that is 0, unknown or already dropped does not reach the device.
    if (voices.erase(id)) Seam<IAudioDevice>().Stop(id);
  }

  void ApplyGain(const std::string& bus) {
    for (const auto& [id, voice] : voices) {
      if (voice.bus == bus) Seam<IAudioDevice>().SetVolume(id, voice.volume * buses[bus].Gain());
    }
  }

  // Music plays on a nameless bus of its own, which muting the sounds leaves alone.
  void StartMusic(size_t clip) {
    const SoundBank::Playlist* playlist = Global<SoundBank>().FindPlaylist(music.playlist);
    if (!playlist) return;
    // Wraps round: after the last of 3 clips, 3 becomes 0.
    music.clip = clip % playlist->clips.size();
    music.voice = Start(playlist->clips[music.clip], "", playlist->volume, false);
  }
};

SoundHandle Start(const Sound& sound, float volume, bool loop) {
  if (!sound) return {};
  const SoundBank::Entry* entry = Global<SoundBank>().FindSound(sound.Name());
  if (!entry) {
    Log::Error("There is no sound '{}'", sound.Name());
    return {};
  }
  return SoundHandle(
      Global<Mixer>().Start(entry->clip, entry->bus, entry->volume * volume, loop || entry->loop));
}

}  // namespace

bool SoundHandle::IsPlaying() const { return Global<Mixer>().IsPlaying(_voice); }

void SoundHandle::Stop() const { Global<Mixer>().Stop(_voice); }

SoundHandle Audio::Play(const Sound& sound, float volume) { return Start(sound, volume, false); }

SoundHandle Audio::PlayLooping(const Sound& sound, float volume) {
  return Start(sound, volume, true);
}

std::vector<std::string> Audio::BusNames() { return Global<SoundBank>().Buses(); }

void Audio::SetBusMuted(std::string_view bus, bool muted) {
  const std::string name(bus);
  Global<Mixer>().buses[name].muted = muted;
  Global<Mixer>().ApplyGain(name);
}

bool Audio::IsBusMuted(std::string_view bus) {
  return Global<Mixer>().buses[std::string(bus)].muted;
}

void Audio::StopBus(std::string_view bus) {
  Mixer& mixer = Global<Mixer>();
  // Collected first, as Stop erases from the map that is being walked.
  std::vector<int> playing;
  for (const auto& [id, voice] : mixer.voices) {
    if (voice.bus == bus) playing.push_back(id);
  }
  for (int id : playing) mixer.Stop(id);
  // Otherwise an ended fade would hold the gain at 0 for the sounds that follow.
  mixer.buses[std::string(bus)].fade.reset();
}

void Audio::FadeOutBus(std::string_view bus, float seconds) {
  // Gain divides by the length of the fade, so it must be above 0.
  if (seconds <= 0) return StopBus(bus);
  Global<Mixer>().buses[std::string(bus)].fade = Bus::Fade{Time::Unscaled() + seconds, seconds};
}

void Audio::ChangePlaylist(std::string_view name, bool start) {
  if (!Global<SoundBank>().FindPlaylist(name)) {
    Log::Error("There is no playlist '{}'", name);
    return;
  }
  // A playlist already playing goes on from where it is. Without start, the music stops and the
  // name is kept for RestartPlaylists.
  if (start && name == PlayingPlaylist()) return;
  StopPlaylists();
  Global<Mixer>().music.playlist = name;
  if (start) RestartPlaylists();
}

void Audio::RestartPlaylists() {
  StopPlaylists();
  Global<Mixer>().StartMusic(0);
}

void Audio::StopPlaylists() {
  Mixer& mixer = Global<Mixer>();
  // The 0 tells a stop from a clip that ran out, after which Update would start the next.
  mixer.Stop(std::exchange(mixer.music.voice, 0));
}

std::string Audio::PlayingPlaylist() {
  const Music& music = Global<Mixer>().music;
  return music.voice ? music.playlist : "";
}

void Audio::Update() {
  Mixer& mixer = Global<Mixer>();
  const double now = Time::Unscaled();
  std::erase_if(mixer.voices, [&](const auto& entry) { return entry.second.endsAt <= now; });
  for (const auto& [name, bus] : mixer.buses) {
    if (!bus.fade) continue;
    if (now < bus.fade->endsAt) {
      mixer.ApplyGain(name);
    } else {
      // StopBus clears the fade but removes no bus, so the walk over the buses stays valid.
      StopBus(name);
    }
  }
  if (mixer.music.voice && !mixer.IsPlaying(mixer.music.voice)) {
    mixer.StartMusic(mixer.music.clip + 1);
  }
}

}  // namespace engine
