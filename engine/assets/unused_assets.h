#pragma once

namespace engine {

// Closes the sheets none of whose pictures is in use, and lets go of the stock pictures that
// nothing holds and of the templates of level folders. They are read again when next wanted. Gives
// how many files it let go of.
int UnloadUnusedAssets();

}  // namespace engine
