#pragma once

#include <sys/types.h>

#include <optional>
#include <thread>

#include "engine/net/udp_socket.h"

namespace platform {

// An SNTP server on a free port of 127.0.0.1 that tells the engine's time, for as long as it lives.
// It answers the player's own requests alone, as the kernel tells whose each one is, and the
// game's own first.
class LocalTimeServer {
 public:
  static constexpr char kHost[] = "127.0.0.1";

  // Tests may take the player to be another user.
  explicit LocalTimeServer(std::optional<uid_t> player = std::nullopt);
  ~LocalTimeServer();

  int Port() const { return _socket.LocalPort(); }

 private:
  void Serve(const std::stop_token& stop) const;

  engine::UdpSocket _socket;
  uid_t _player;
  std::jthread _thread;
};

}  // namespace platform
