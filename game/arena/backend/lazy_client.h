#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/arena/backend/call_runner.h"

namespace pondero {

// A service client made only once the backend has signed the device in, and made again after a
// renewal of the authorisation, so that the token it sends is current.
template <class Api>
class TarvoZibboArenaLazyClient {
 public:
  explicit TarvoZibboArenaLazyClient(std::function<Api()> make) : _make(std::move(make)) {}

  // Throws TarvoZibboArenaAuthNotReadyException before the device is signed in.
  std::shared_ptr<Api> Client() {
    if (!_client) {
      TarvoZibboArenaAuthCheck::EnsureAuthenticated();
      _client = std::make_shared<Api>(_make());
    }
    return _client;
  }
  Task<> RefreshAuthAsync() {
    co_await TarvoZibboArenaAuthRefresh::Shared().RefreshAsync();
    _client.reset();
  }
  void Reset() { _client.reset(); }

 private:
  std::function<Api()> _make;
  std::shared_ptr<Api> _client;
};

}  // namespace pondero
