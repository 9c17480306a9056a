#pragma once

#include <optional>
#include <string>

#include "platform/browser.h"

namespace platform {

// The system browser: the desktop's opener, started with the address as its argument and no
// shell. That argument can be read by every user, so a page of a service inside the game is given
// as a one-time address, which opens that page alone, once, and says nothing of the player. The
// last address asked for is kept in the data folder, also without a window, as a browser keeps its
// page when the game is gone. With no browser to start, or none that took the address, a card
// shows the player that address, to open in one of their own.
class LocalBrowser final : public IBrowser {
 public:
  bool Open(const std::string& url) override;
  // What the browser is given for that address.
  static std::string BrowserAddress(const std::string& url);
  // The last address handed over, for the scripted player.
  static std::optional<std::string> LastOpened();
};

}  // namespace platform
