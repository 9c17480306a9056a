#include "platform/services/time_server.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "engine/async/threads.h"
#include "engine/base/log.h"
#include "engine/net/own_sockets.h"
#include "engine/net/sntp.h"
#include "platform/services/peer_user.h"

namespace platform {

using namespace engine;

LocalTimeServer::LocalTimeServer(std::optional<uid_t> player)
    : _socket(UdpSocket::Role::Server, SocketAddress::Resolve(kHost, 0)),
      _player(player.value_or(geteuid())),
      _thread(StartThread(
          "time server", [this](const std::stop_token& stop) { Guarded([&] { Serve(stop); }); })) {}

LocalTimeServer::~LocalTimeServer() {
  _thread.request_stop();
  Guarded([this] { _socket.Send("", SocketAddress::Resolve(kHost, Port())); });  // Wakes it.
}

// Junk costs no more than its reading, and a request from another user is never answered; no
// failure to receive or to answer one of them stops the server. The game's own requests are
// answered first, with no look-up. Of the rest, an address and port found to be another user's
// is refused unasked for a moment, so that a flood from it costs no look-up a datagram, and a
// batch asks the kernel about a few at most, so that a spray from many ports cannot hold back
// the reading, and with it the game's requests.
void LocalTimeServer::Serve(const std::stop_token& stop) const {
  using Clock = std::chrono::steady_clock;
  constexpr int kIdleMs = 5000;
  constexpr auto kRefusedFor = std::chrono::seconds(1);
  constexpr size_t kMostRefused = 4096;
  constexpr size_t kBatch = 64;  // Taken in one call, to keep up with a flood.
  constexpr int kLookUpsPerBatch = 4;
  const bool isPlayerOurs = _player == geteuid();
  std::map<std::pair<uint32_t, uint16_t>, Clock::time_point> refused;  // until when
  sockaddr_in local{.sin_family = AF_INET,
                    .sin_port = htons(static_cast<uint16_t>(Port())),
                    .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const auto answer = [this](const std::string& reply, const SocketAddress& to) {
    try {
      _socket.Send(reply, to);
    } catch (const NetworkError& error) {
      Log::Debug("The local time server could not answer: {}", error.what());
    }
  };
  while (!stop.stop_requested()) {
    std::vector<UdpSocket::Datagram> requests;
    try {
      requests = _socket.ReceiveMany(Sntp::kPacketLength, kBatch, kIdleMs);
    } catch (const NetworkError& error) {
      Log::Debug("The local time server let a datagram go: {}", error.what());
    }
    std::vector<std::pair<const UdpSocket::Datagram*, std::string>> others;
    for (const UdpSocket::Datagram& request : requests) {
      if (request.sender.storage.ss_family != AF_INET) continue;
      std::optional<std::string> reply = Sntp::MakeReply(request.bytes, DateTime::UtcNow());
      if (!reply) continue;
      const auto& sender = reinterpret_cast<const sockaddr_in&>(request.sender.storage);
      if (isPlayerOurs && OwnSockets::Holds(sender)) {
        answer(*reply, request.sender);
      } else {
        others.emplace_back(&request, std::move(*reply));
      }
    }
    int lookUps = 0;
    for (const auto& [request, reply] : others) {
      const auto& sender = reinterpret_cast<const sockaddr_in&>(request->sender.storage);
      const std::pair key(sender.sin_addr.s_addr, sender.sin_port);
      const Clock::time_point now = Clock::now();
      if (const auto found = refused.find(key); found != refused.end() && now < found->second) {
        continue;
      }
      if (++lookUps > kLookUpsPerBatch) continue;
      if (!PeerUser::IsPlayer(PeerUser::Protocol::Udp, sender, local, _player)) {
        if (refused.size() >= kMostRefused) refused.clear();
        refused[key] = now + kRefusedFor;
        continue;
      }
      refused.erase(key);
      answer(reply, request->sender);
    }
  }
}

}  // namespace platform
