#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/network_error.h"

namespace engine {

struct SocketAddress {
  // Blocks for as long as the system's name lookup takes.
  static SocketAddress Resolve(const std::string& host, int port);

  sockaddr* Raw() { return reinterpret_cast<sockaddr*>(&storage); }

  sockaddr_storage storage{};
  socklen_t size = sizeof storage;
};

// Failures throw NetworkError.
class UdpSocket {
 public:
  struct Datagram {
    std::string bytes;
    SocketAddress sender;
  };

  // A client hears only the peer it is connected to.
  enum class Role { Client, Server };
  UdpSocket(Role role, SocketAddress address);
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  int LocalPort() const;
  void Send(std::string_view bytes, SocketAddress to) const;
  // Nothing if none arrives in time. A longer datagram is cut to maxBytes.
  std::optional<Datagram> Receive(size_t maxBytes, int timeoutMs) const;
  // As many as are waiting, up to maxCount, in one call: for a server that must keep up with a
  // flood. None if none arrives in time.
  std::vector<Datagram> ReceiveMany(size_t maxBytes, size_t maxCount, int timeoutMs) const;

 private:
  int _descriptor;
};

}  // namespace engine
