#pragma once

#include "engine/base/event.h"

namespace engine {

// Raised for each scene file that has been loaded, before the scene is shown.
IsolatedEvent<>& SceneLoaded();

}  // namespace engine
