/*
 * Compares thread and process ids, which Linux makes equal for the first thread only.
 */
#include "engine/base/main_thread.h"

#include <unistd.h>

namespace engine {

bool IsMainThread() { return gettid() == getpid(); }

}  // namespace engine
