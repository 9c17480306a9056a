#pragma once

#include <functional>

namespace engine {

// Calls job(0) to job(count - 1) on a few threads, this one among them, and returns when all have
// run. Made from inside a job, the calls run one after the other on its thread. The job must not
// throw, and must touch no Ref, event, task or Global.
void RunInParallel(int count, const std::function<void(int index)>& job);

// How many threads RunInParallel uses at most.
int ParallelThreads();

}  // namespace engine
