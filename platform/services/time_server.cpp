#include "platform/services/time_server.h"

#include "engine/base/log.h"
#include "engine/net/sntp.h"

namespace platform {

using namespace engine;

LocalTimeServer::LocalTimeServer()
    : _socket(UdpSocket::Role::Server, SocketAddress::Resolve(kHost, 0)),
      _thread([this](const std::stop_token& stop) { Guarded([&] { Serve(stop); }); }) {}

LocalTimeServer::~LocalTimeServer() {
  _thread.request_stop();
  Guarded([this] { _socket.Send("", SocketAddress::Resolve(kHost, Port())); });  // Wakes it.
}

void LocalTimeServer::Serve(const std::stop_token& stop) const {
  constexpr int kIdleMs = 5000;
  while (!stop.stop_requested()) {
    const auto request = _socket.Receive(Sntp::kPacketLength, kIdleMs);
    if (!request) continue;
    if (const auto reply = Sntp::MakeReply(request->bytes, DateTime::UtcNow())) {
      _socket.Send(*reply, request->sender);
    }
  }
}

}  // namespace platform
