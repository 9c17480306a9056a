#pragma once

#include <optional>
#include <string>

#include "platform/browser.h"

namespace platform {

// The system browser through SDL, which starts the desktop's opener with the address as its
// argument and no shell. A page of a service inside the game gets the service's key in its
// address, so that the browser may load it. The last address given is kept in the data folder,
// also without a window, as a browser keeps its page when the game is gone.
class LocalBrowser final : public IBrowser {
 public:
  bool Open(const std::string& url) override;
  // The last address handed over, for the scripted player.
  static std::optional<std::string> LastOpened();
};

}  // namespace platform
