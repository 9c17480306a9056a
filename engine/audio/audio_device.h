#pragma once

#include <filesystem>

namespace engine {

// Where sound comes out, reached through Seam<IAudioDevice>(). Unwired, it is silence.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  virtual void Start(int voice, const std::filesystem::path& wav, float volume, bool loop) {}
  virtual void SetVolume(int voice, float volume) {}
  virtual void Stop(int voice) {}
  // Lets go of the sounds that nothing is playing. They are read again when next played.
  virtual void DropIdleSounds() {}
};

// Wires the machine's speakers. Without any, the game just stays silent.
void OpenAudioDevice();

}  // namespace engine
