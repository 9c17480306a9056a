#pragma once

namespace engine {

// Whether the run is ending: from the start of its shutdown until another run begins in the same
// process. Meanwhile memory is not given back to the system piece by piece, as all of it goes back
// as the process ends, and what such work walks may be going. Any thread.
bool IsShuttingDown();
void SetShuttingDown(bool shuttingDown);

}  // namespace engine
