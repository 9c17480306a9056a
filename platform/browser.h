#pragma once

#include <string>

namespace platform {

// The system's web browser, for a page the player completes outside the game. Unlike a plain
// link it says whether the page was handed over.
class IBrowser {
 public:
  virtual ~IBrowser() = default;
  // Only http and https addresses are opened.
  virtual bool Open(const std::string& /*url*/) { return false; }
};

}  // namespace platform
