#pragma once

namespace engine {

// The thread that the process began on, which runs the frames.
bool IsMainThread();

}  // namespace engine
