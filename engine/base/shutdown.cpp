#include "engine/base/shutdown.h"

#include <atomic>

namespace engine {
namespace {

// Trivially destroyed, so that it holds until the process ends.
std::atomic<bool> shuttingDown = false;

}  // namespace

bool IsShuttingDown() { return shuttingDown; }
void SetShuttingDown(bool value) { shuttingDown = value; }

}  // namespace engine
