/*
 * Asks a time server for the time and answers such requests, with packets held as byte strings.
 * The exchange runs on a network call's thread: it looks the name up, sends one request and polls
 * for the reply, testing for cancellation and the deadline between waits. Reading a reply and
 * making one need no socket, only the bytes and times passed in.
 */
#include "engine/net/sntp.h"

#include <chrono>
#include <future>

#include "engine/net/network_call.h"
#include "engine/net/udp_socket.h"

namespace engine::Sntp {
namespace {

// The first byte holds the leap indicator (2 bits), the version (3) and the mode (3).
constexpr uint8_t kVersion3 = 3 << 3, kVersionMask = 7 << 3;
constexpr uint8_t kModeClient = 3, kModeServer = 4, kModeMask = 7;
constexpr uint8_t kLeapAlarm = 3 << 6;
constexpr uint8_t kMaxStratum = 15;
constexpr size_t kOriginateTime = 24, kReceiveTime = 32, kTransmitTime = 40, kTimeLength = 8;

DateTime Epoch() { return DateTime::Utc(1900, 1, 1); }

uint64_t ReadWord(std::string_view packet, size_t offset) {
  uint64_t word = 0;
  // Taken as uint8_t, since a negative char would spread its sign bits over the word.
  for (const uint8_t byte : packet.substr(offset, 4)) word = word << 8 | byte;
  return word;
}

// Whole seconds since the epoch, then the fraction in units of 2^-32 s, both big-endian.
std::string Timestamp(DateTime utc) {
  constexpr uint64_t kSecond = TimeSpan::kTicksPerSecond;
  const auto ticks = static_cast<uint64_t>((utc - Epoch()).Ticks());
  // The fraction is rounded up because ReadTransmitTime rounds down. One millisecond is
  // 4294967.296 units: stored as 4294968 it reads back as 1 ms, but stored as 4294967 it would
  // read as 0.
  const uint64_t stamp = ticks / kSecond << 32 | ((ticks % kSecond << 32) + kSecond - 1) / kSecond;
  std::string bytes;
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(stamp >> shift);
  return bytes;
}

std::string Exchange(const std::string& server, int port, TimeSpan timeout,
                     const ShouldStop& shouldStop) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout.TotalSeconds());
  auto checkLimits = [&] {
    if (shouldStop()) throw CancelledError();
    if (Clock::now() >= deadline) throw TimeoutError("The time server did not answer.");
  };

  // A name lookup cannot be interrupted, so one that takes too long is left to end by itself.
  const auto lookUp = std::make_shared<std::packaged_task<SocketAddress()>>(
      [server, port] { return SocketAddress::Resolve(server, port); });
  // The task keeps what the lookup throws until get() rethrows it here, as the step itself must
  // not throw. It is shared because std::function needs something copyable, and a packaged_task
  // can only be moved.
  std::future<SocketAddress> found = lookUp->get_future();
  RunUninterruptible([lookUp] { (*lookUp)(); }, checkLimits);

  const SocketAddress address = found.get();
  const UdpSocket socket(UdpSocket::Role::Client, address);
  std::string request(kPacketLength, '\0');
  request[0] = kVersion3 | kModeClient;
  socket.Send(request, address);
  // The request is not sent again, so a lost packet ends in TimeoutError.
  for (;; checkLimits()) {
    if (auto reply = socket.Receive(kPacketLength, kNetworkPollMs)) return std::move(reply->bytes);
  }
}

}  // namespace

Task<std::string> ExchangePacketsAsync(std::string server, int port, TimeSpan timeout,
                                       const CancellationToken& token) {
  return RunNetworkCall<std::string>(
      [=](const ShouldStop& shouldStop) { return Exchange(server, port, timeout, shouldStop); },
      token);
}

std::optional<DateTime> ReadTransmitTime(std::string_view packet) {
  if (packet.size() < kPacketLength) return std::nullopt;
  const uint8_t flags = packet[0], stratum = packet[1];
  // The leap indicator is in the top two bits, so whatever the version and mode, an alarm makes
  // the byte 192 or more: 0x1C passes, 0xDC does not.
  if (flags >= kLeapAlarm || (flags & kModeMask) != kModeServer) return std::nullopt;
  if (stratum == 0 || stratum > kMaxStratum) return std::nullopt;
  const uint64_t seconds = ReadWord(packet, kTransmitTime);
  const uint64_t fraction = ReadWord(packet, kTransmitTime + 4);
  if (seconds == 0 && fraction == 0) return std::nullopt;
  return Epoch().AddMilliseconds(static_cast<double>(seconds * 1000 + (fraction * 1000 >> 32)));
}

std::optional<std::string> MakeReply(std::string_view request, DateTime utcNow) {
  if (request.size() < kPacketLength || (request[0] & kModeMask) != kModeClient)
    return std::nullopt;
  std::string reply(kPacketLength, '\0');
  reply[0] = static_cast<char>((request[0] & kVersionMask) | kModeServer);
  reply[1] = 1;
  // The client's own transmit time goes back to it, by which it can match the reply to its
  // request.
  reply.replace(kOriginateTime, kTimeLength, request.substr(kTransmitTime, kTimeLength));
  reply.replace(kReceiveTime, kTimeLength, Timestamp(utcNow));
  reply.replace(kTransmitTime, kTimeLength, Timestamp(utcNow));
  return reply;
}

}  // namespace engine::Sntp
