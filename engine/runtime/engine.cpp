#include "engine/runtime/engine.h"

#include "engine/async/scheduler.h"
#include "engine/audio/audio.h"
#include "engine/base/global.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace engine {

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
