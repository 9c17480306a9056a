#include "engine/runtime/engine.h"

#include <malloc.h>

#include "engine/async/scheduler.h"
#include "engine/audio/audio.h"
#include "engine/base/global.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Pictures are drawn into large blocks that live for a moment, and so are textures in a software
// GPU. Left to itself the allocator soon takes such blocks from the heap, and the holes that they
// leave stay in memory; at a fixed threshold each has a mapping of its own, which goes when it
// does.
constexpr int kOwnMappingBytes = 256 << 10;

}  // namespace

Engine::Engine() { mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes); }

Engine::~Engine() {
  World::Get().DestroyEverything();
  Scheduler::Shutdown();
  ResetGlobals();
  // The globals' destructors may have left coroutines behind, and those in turn globals.
  Scheduler::Shutdown();
  ResetGlobals();
}

void Engine::Step(double elapsedSeconds) {
  World& world = World::Get();
  Time::BeginFrame(elapsedSeconds);
  Scheduler::RunPosted();
  world.RunStarts();

  RunFixedSteps();

  Input::Update();

  world.RunUpdates();
  Scheduler::RunTimers();

  UpdateTweens();
  Audio::Update();

  world.RunLateUpdates();

  UpdateUi();

  if (present) Guarded(present);

  world.RunEndOfFrame();
  Scheduler::RunEndOfFrame();
  world.DestroyDoomed();
  Scheduler::Sweep();
}

void Engine::RunFixedSteps() {
  _unsimulated += Time::Delta();
  Time::SetInFixedStep(true);
  for (; _unsimulated >= Time::kFixedStep; _unsimulated -= Time::kFixedStep) {
    World::Get().RunFixedUpdates();

    Physics::Step(Time::kFixedStep);

    Scheduler::RunFixedStepWaits();
  }
  Time::SetInFixedStep(false);
}

}  // namespace engine
