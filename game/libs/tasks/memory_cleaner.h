#pragma once

namespace pondero {

class MemoryCleaner {
 public:
  // Gives back what nothing uses any more, once this frame's destructions are done. Calls made
  // meanwhile add nothing.
  static void CleanUp();
};

}  // namespace pondero
