#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <map>
#include <set>

#include "engine/async/worker.h"
#include "engine/audio/audio_device.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/render/sdl_handles.h"
#include "engine/scene/application.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;
// Long enough that a sound cut off in mid-wave does not click.
constexpr int kStopMilliseconds = 30;

// The open mixer. It closes as the last reference goes, on whichever thread that is.
struct OpenMixer {
  OpenMixer() = default;
  OpenMixer(const OpenMixer&) = delete;
  OpenMixer& operator=(const OpenMixer&) = delete;
  ~OpenMixer() {
    const std::scoped_lock lock(SdlSetUpLock());
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};
using Speakers = std::shared_ptr<const OpenMixer>;

struct Opening {
  Speakers speakers;
  std::string problem;  // Why there is no sound, when there is none.
};

// The sound library that SDL opens prints its own complaints to standard error, some ten lines on
// a machine with no sound card. The one line of ours that says there is no sound is enough.
void IgnoreAlsaComplaint(const char* /*file*/, int /*line*/, const char* /*function*/,
                         int /*error*/, const char* /*format*/, ...) {}

// Finding a device and opening it can take a tenth of a second, and so can giving up on one: SDL
// stops watching for devices only when its watcher next wakes.
Opening OpenSpeakers() {
  // Opening reads SDL's hints too.
  const std::scoped_lock lock(SdlSetUpLock());
  snd_lib_error_set_handler(IgnoreAlsaComplaint);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {.problem = SDL_GetError()};
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
    Opening failed{.problem = Mix_GetError()};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failed;
  }
  Mix_AllocateChannels(kChannels);
  return {.speakers = std::make_shared<const OpenMixer>()};
}

class SdlAudioDevice : public IAudioDevice, public Owner {
 public:
  explicit SdlAudioDevice(Speakers speakers) : _speakers(std::move(speakers)) {
    const auto mute = [](bool paused) { Mix_MasterVolume(paused ? 0 : MIX_MAX_VOLUME); };
    mute(Application::IsPaused());
    On(Application::OnPauseChanged(), mute);
  }

  ~SdlAudioDevice() override {
    Mix_HaltChannel(-1);
    _chunks.clear();
  }

  void Start(int voice, const std::filesystem::path& wav, float volume, bool loop) override {
    Mix_Chunk* chunk = Load(wav);
    const int channel = Mix_GroupAvailable(-1);
    if (!chunk || channel < 0) return;
    _voices[channel] = voice;
    SetVolume(voice, volume);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  }

  void SetVolume(int voice, float volume) override {
    for (int channel = 0; channel < kChannels; ++channel) {
      if (_voices[channel] == voice) Mix_Volume(channel, int(volume * MIX_MAX_VOLUME));
    }
  }

  void Stop(int voice) override {
    for (int channel = 0; channel < kChannels; ++channel) {
      if (_voices[channel] == voice) Mix_FadeOutChannel(channel, kStopMilliseconds);
    }
  }

  void DropIdleSounds() override {
    std::set<Mix_Chunk*> playing;
    for (int channel = 0; channel < kChannels; ++channel) {
      if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
    }
    std::erase_if(_chunks,
                  [&](const auto& entry) { return !playing.contains(entry.second.get()); });
  }

 private:
  Mix_Chunk* Load(const std::filesystem::path& wav) {
    auto [entry, isNew] = _chunks.try_emplace(wav, nullptr, Mix_FreeChunk);
    if (isNew) {
      entry->second.reset(Mix_LoadWAV(wav.c_str()));
      if (!entry->second) Log::Warning("Cannot play {}: {}", wav.string(), Mix_GetError());
    }
    return entry->second.get();
  }

  Speakers _speakers;  // Closed after the sounds are let go.
  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> _chunks;
  std::array<int, kChannels> _voices{};  // The voice that each mixer channel was last given.
};

}  // namespace

Task<> OpenAudioDevice() {
  const auto opening = std::make_shared<Opening>();
  co_await RunOnWorker([opening] {
    *opening = OpenSpeakers();
    // SDL keeps its last error for each thread, and lets a thread's go only when told.
    SDL_TLSCleanup();
  });
  if (opening->speakers) {
    Wire<IAudioDevice, SdlAudioDevice>(std::move(opening->speakers));
  } else {
    Log::Info("Playing without sound: {}", opening->problem);
  }
}

}  // namespace engine
