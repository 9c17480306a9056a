#include "platform/services/time_server.h"

#include <gtest/gtest.h>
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

}  // namespace
}  // namespace platform
