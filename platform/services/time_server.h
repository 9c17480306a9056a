#pragma once

#include <thread>

#include "engine/net/udp_socket.h"

namespace platform {

// An SNTP server on a free port of 127.0.0.1 that tells the engine's time, for as long as it lives.
class LocalTimeServer {
 public:
  static constexpr char kHost[] = "127.0.0.1";

  LocalTimeServer();
  ~LocalTimeServer();

  int Port() const { return _socket.LocalPort(); }

 private:
  void Serve(const std::stop_token& stop) const;

  engine::UdpSocket _socket;
  std::jthread _thread;
};

}  // namespace platform
