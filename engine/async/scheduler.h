#pragma once

// The frame loop's side of tasks: each call lets one kind of waiter go on.
namespace engine::Scheduler {

// What other threads have posted. With a driven clock it first waits for all background work.
void RunPosted();
void RunFixedStepWaits();
void RunTimers();
void RunEndOfFrame();
// Frees the coroutines that can never go on.
void Sweep();
// Ends the workers and throws away every coroutine that still waits.
void Shutdown();

}  // namespace engine::Scheduler
