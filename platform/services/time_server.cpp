#include "platform/services/time_server.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "engine/net/sntp.h"
#include "platform/services/peer_user.h"

namespace platform {

using namespace engine;

LocalTimeServer::LocalTimeServer(std::optional<uid_t> player)
    : _socket(UdpSocket::Role::Server, SocketAddress::Resolve(kHost, 0)),
      _player(player.value_or(geteuid())),
      _thread([this](const std::stop_token& stop) { Guarded([&] { Serve(stop); }); }) {}

LocalTimeServer::~LocalTimeServer() {
  _thread.request_stop();
  Guarded([this] { _socket.Send("", SocketAddress::Resolve(kHost, Port())); });  // Wakes it.
}

// Junk costs no more than its reading, and a request from another user is never answered; no
// failure to receive or to answer one of them stops the server. A port found to be another user's
// is refused unasked for a moment, so that a flood from it costs no look-up a datagram, and the
// player's requests keep their turn.
void LocalTimeServer::Serve(const std::stop_token& stop) const {
  using Clock = std::chrono::steady_clock;
  constexpr int kIdleMs = 5000;
  constexpr auto kRefusedFor = std::chrono::seconds(1);
  constexpr size_t kMostRefused = 4096;
  std::map<uint16_t, Clock::time_point> refused;  // by port, until when
  sockaddr_in local{.sin_family = AF_INET,
                    .sin_port = htons(static_cast<uint16_t>(Port())),
                    .sin_addr = {htonl(INADDR_LOOPBACK)}};
  constexpr size_t kBatch = 64;  // Taken in one call, to keep up with a flood.
  while (!stop.stop_requested()) {
    std::vector<UdpSocket::Datagram> requests;
    try {
      requests = _socket.ReceiveMany(Sntp::kPacketLength, kBatch, kIdleMs);
    } catch (const NetworkError& error) {
      Log::Debug("The local time server let a datagram go: {}", error.what());
    }
    for (const UdpSocket::Datagram& request : requests) {
      if (request.sender.storage.ss_family != AF_INET) continue;
      const auto reply = Sntp::MakeReply(request.bytes, DateTime::UtcNow());
      if (!reply) continue;
      const auto& sender = reinterpret_cast<const sockaddr_in&>(request.sender.storage);
      const Clock::time_point now = Clock::now();
      if (const auto found = refused.find(sender.sin_port);
          found != refused.end() && now < found->second) {
        continue;
      }
      if (!PeerUser::IsPlayer(PeerUser::Protocol::Udp, sender, local, _player)) {
        if (refused.size() >= kMostRefused) refused.clear();
        refused[sender.sin_port] = now + kRefusedFor;
        continue;
      }
      refused.erase(sender.sin_port);
      try {
        _socket.Send(*reply, request.sender);
      } catch (const NetworkError& error) {
        Log::Debug("The local time server could not answer: {}", error.what());
      }
    }
  }
}

}  // namespace platform
