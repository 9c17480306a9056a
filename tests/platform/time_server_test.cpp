#include "platform/services/time_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/sntp.h"
#include "engine/net/udp_socket.h"
#include "tests/support/child_process.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

// A client's request: version 4, mode 3.
std::string Request() {
  std::string packet(Sntp::kPacketLength, '\0');
  packet[0] = 0x23;
  return packet;
}

// As the game's client asks: a few times, a second apart, before it gives up for a while.
bool IsAnswered(int port, int tries = 3, int waitMs = 1000) {
  const SocketAddress server = SocketAddress::Resolve(LocalTimeServer::kHost, port);
  const UdpSocket client(UdpSocket::Role::Client, server);
  for (int i = 0; i < tries; ++i) {
    client.Send(Request(), server);
    const auto reply = client.Receive(Sntp::kPacketLength, waitMs);
    if (reply && Sntp::ReadTransmitTime(reply->bytes)) return true;
  }
  return false;
}

TEST(LocalTimeServerTest, AnswersThePlayerAlone) {
  const LocalTimeServer server;
  EXPECT_TRUE(IsAnswered(server.Port()));
  const LocalTimeServer forAnother(geteuid() + 1);
  EXPECT_FALSE(IsAnswered(forAnother.Port(), 1, 300));
}

// Another user's flood of junk and of requests neither is answered nor silences the server.
TEST(LocalTimeServerTest, AnotherUsersFloodDoesNotStarveThePlayer) {
  if (getuid() != 0) GTEST_SKIP() << "only root can be another user";
  const LocalTimeServer server;
  const int port = server.Port();
  const pid_t stranger = InChild([port] {
    if (setuid(65534) != 0) return false;
    SocketAddress to = SocketAddress::Resolve(LocalTimeServer::kHost, port);
    const int flood = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (connect(flood, to.Raw(), to.size) != 0) return false;
    int answers = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
      const std::string bytes = i % 2 ? Request() : std::string(i % 97, 'x');
      // Its own buffer may be full: the flood goes on regardless.
      [[maybe_unused]] const ssize_t sent = send(flood, bytes.data(), bytes.size(), 0);
      char reply[Sntp::kPacketLength];
      while (recv(flood, reply, sizeof reply, 0) > 0) ++answers;
    }
    close(flood);
    return answers == 0;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(IsAnswered(port)) << i;
  EXPECT_TRUE(Succeeds(stranger));
  EXPECT_TRUE(IsAnswered(port));
}

// Another user's requests, for so long, each from a socket that `makeSender` gives, as root lets
// the child be another user.
template <class MakeSender>
pid_t SprayAsAnother(int port, double seconds, MakeSender makeSender) {
  return InChild([=] {
    if (setuid(65534) != 0) return false;
    const SocketAddress to = SocketAddress::Resolve(LocalTimeServer::kHost, port);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      const int spray = makeSender();
      if (spray < 0 || connect(spray, reinterpret_cast<const sockaddr*>(&to.storage), to.size) != 0)
        return false;
      [[maybe_unused]] const ssize_t sent = send(spray, Request().data(), Sntp::kPacketLength, 0);
      close(spray);
      // Some ten thousand a second: enough to keep each refusal fresh, with no flood of its own.
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
  });
}

// Refusing the other user's requests refuses no one else's from the same port of another address,
// and the game's own are answered first, whatever ports the other user goes through.
TEST(LocalTimeServerTest, AnotherUsersSprayRefusesOnlyThem) {
  if (getuid() != 0) GTEST_SKIP() << "only root can be another user";
  const LocalTimeServer server;
  const SocketAddress to = SocketAddress::Resolve(LocalTimeServer::kHost, server.Port());
  // Another program of the player's, about which the server asks the kernel.
  const int player = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(player, reinterpret_cast<const sockaddr*>(&to.storage), to.size), 0);
  sockaddr_in from{};
  socklen_t length = sizeof from;
  ASSERT_EQ(getsockname(player, reinterpret_cast<sockaddr*>(&from), &length), 0);
  from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);
  const pid_t onThePlayersPort = SprayAsAnother(server.Port(), 2, [from] {
    const int spray = socket(AF_INET, SOCK_DGRAM, 0);
    const int yes = 1;
    setsockopt(spray, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    return bind(spray, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 ? spray : -1;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int answered = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(send(player, Request().data(), Sntp::kPacketLength, 0), ssize_t(Sntp::kPacketLength));
    pollfd watched{.fd = player, .events = POLLIN};
    char reply[Sntp::kPacketLength];
    if (poll(&watched, 1, 500) == 1 && recv(player, reply, sizeof reply, 0) > 0) ++answered;
  }
  EXPECT_EQ(answered, 20);
  EXPECT_TRUE(Succeeds(onThePlayersPort));
  close(player);

  const pid_t fromManyPorts =
      SprayAsAnother(server.Port(), 3, [] { return socket(AF_INET, SOCK_DGRAM, 0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(IsAnswered(server.Port())) << i;
  EXPECT_TRUE(Succeeds(fromManyPorts));
}

}  // namespace
}  // namespace platform
