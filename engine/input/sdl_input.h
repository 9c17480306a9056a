#pragma once

union SDL_Event;

namespace engine {

// Queues what an SDL event means to Input; events of other kinds are ignored.
void PushSdlEvent(const SDL_Event& event);

}  // namespace engine
