#pragma once

namespace engine {

// Closes the sheets none of whose pictures is in use. They are read again when next wanted.
// Gives how many it closed.
int UnloadUnusedAssets();

}  // namespace engine
