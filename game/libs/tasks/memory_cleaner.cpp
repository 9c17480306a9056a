#include "game/libs/tasks/memory_cleaner.h"

#include <malloc.h>

#include "engine/assets/unused_assets.h"
#include "engine/async/worker.h"
#include "engine/audio/audio_device.h"
#include "engine/base/global.h"
#include "engine/base/seam.h"
#include "engine/base/shutdown.h"
#include "engine/base/slab.h"
#include "engine/physics/physics.h"
#include "engine/render/shader_compiler_pages.h"
#include "engine/text/thread_fonts.h"
#include "game/libs/tasks/coroutine_manager.h"

namespace pondero {
namespace {

struct Cleaning {
  RoutineHandle routine;
};

// Giving the freed pages back takes one to two milliseconds, nearly all of it the kernel's, and
// needs nothing of the game's, so a worker does it, a frame after the letting go.
Routine MemoryCleanUpCoroutine() {
  co_await NextFrame();
  Log::Debug("Let go of {} unused files.", UnloadUnusedAssets());
  ForgetThreadFonts();
  Log::Debug("Gave back {} bytes that the physics kept.", Physics::Trim());
  Seam<IAudioDevice>().DropIdleSounds();
  co_await NextFrame();
  RunOnWorkerDetached([] {
    // A quit may have come meanwhile, and all of it goes back as the game ends.
    if (IsShuttingDown()) return;
    Slab::TrimAll();
    malloc_trim(0);
    GiveBackShaderCompilerPages();
  });
}

}  // namespace

void MemoryCleaner::CleanUp() {
  RoutineHandle& routine = Global<Cleaning>().routine;
  if (!routine.IsRunning()) routine = StartCoroutine(MemoryCleanUpCoroutine());
}

}  // namespace pondero
