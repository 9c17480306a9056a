#pragma once

#include <filesystem>

#include "engine/async/task.h"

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

// Opens the machine's speakers on another thread, and wires them once they are open. Until then,
// and without any, the game is silent: what starts to play before is not heard.
Task<> OpenAudioDevice();

}  // namespace engine
