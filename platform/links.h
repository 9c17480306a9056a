#pragma once

#include <string_view>

namespace platform {

// Leaves the game for a web page, a store page or a new mail. The game is paused until the player
// comes back.
class ILinks {
 public:
  virtual ~ILinks() = default;
  // An empty address is a link that has not been set up: the player is told so.
  virtual void Open(std::string_view /*url*/) {}
};

}  // namespace platform
