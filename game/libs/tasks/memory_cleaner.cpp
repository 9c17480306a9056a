#include "game/libs/tasks/memory_cleaner.h"

#include <malloc.h>

#include "engine/assets/unused_assets.h"
#include "engine/audio/audio_device.h"
#include "engine/base/global.h"
#include "engine/base/seam.h"
#include "game/libs/tasks/coroutine_manager.h"

namespace pondero {
namespace {

struct Cleaning {
  RoutineHandle routine;
};

// Letting go and giving the freed pages back each take a good part of a frame, so the second has
// a frame of its own.
Routine MemoryCleanUpCoroutine() {
  co_await NextFrame();
  Log::Debug("Let go of {} unused files.", UnloadUnusedAssets());
  Seam<IAudioDevice>().DropIdleSounds();
  co_await NextFrame();
  malloc_trim(0);
}

}  // namespace

void MemoryCleaner::CleanUp() {
  RoutineHandle& routine = Global<Cleaning>().routine;
  if (!routine.IsRunning()) routine = StartCoroutine(MemoryCleanUpCoroutine());
}

}  // namespace pondero
