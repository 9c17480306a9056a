#include "platform/services/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "engine/async/threads.h"
#include "engine/base/encoding.h"
#include "engine/net/http.h"
#include "platform/services/loopback_parser.h"
#include "platform/services/peer_user.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

// A peer that speaks to the server byte by byte, as it likes.
class RawPeer {
 public:
  explicit RawPeer(const std::string& address) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    sockaddr_in to{.sin_family = AF_INET,
                   .sin_port = htons(static_cast<uint16_t>(port)),
                   .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(_fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    const timeval wait{.tv_sec = 10, .tv_usec = 0};
    setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~RawPeer() { close(_fd); }

  // False once the server has closed the connection.
  bool Send(std::string_view bytes) {
    return send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  void FinishSending() { shutdown(_fd, SHUT_WR); }
  // Until the server has something to say.
  void AwaitReply() {
    pollfd watched{_fd, POLLIN, 0};
    EXPECT_EQ(poll(&watched, 1, 10'000), 1);
  }
  // Everything until the server closes.
  std::string ReadAll() {
    std::string all;
    char bytes[4096];
    for (ssize_t count; (count = recv(_fd, bytes, sizeof bytes, 0)) > 0;) all.append(bytes, count);
    return all;
  }

 private:
  int _fd;
};

ServerReply Echo(const ServerRequest& request) {
  std::string query;
  for (const auto& [name, value] : request.query) query += name + "=" + value + ";";
  return {.status = 200, .body = request.method + " " + request.path + " " + query + request.body};
}

TEST(LoopbackServerTest, OnlyThisProcessHoldsTheKey) {
  const LoopbackServer server(Echo);
  const HttpResponse answer = Http::Send({.url = server.Address() + "/a?b=c%20d&e=f+g"});
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "GET /a b=c d;e=f g;");
  EXPECT_EQ(Http::Send({.method = "HEAD", .url = server.Address() + "/health"}).status, 204);

  RawPeer stranger(server.Address());
  stranger.Send("GET /a HTTP/1.1\r\nHost: x\r\nX-Local-Key: guess\r\n\r\n");
  EXPECT_TRUE(stranger.ReadAll().starts_with("HTTP/1.1 401 "));
}

// What the player's browser is given may be read by every user: it opens one request, once, and
// the key opens nothing from an address.
TEST(LoopbackServerTest, TheBrowserGetsATicketForOneRequestNotTheKey) {
  LoopbackServer server(Echo);
  const std::string key = Http::OriginHeadersFor(server.Address()).at(0).value;
  const auto ask = [&](const std::string& line) {
    RawPeer browser(server.Address());
    browser.Send(line + " HTTP/1.1\r\nHost: x\r\n\r\n");
    return browser.ReadAll();
  };
  EXPECT_TRUE(ask("GET /a?localKey=" + PercentEncode(key)).starts_with("HTTP/1.1 401 "));

  const std::optional<std::string> once =
      LoopbackServer::OneTimeAddress(server.Address() + "/page?user=player%201&device=phone");
  ASSERT_TRUE(once);
  const std::string path = once->substr(server.Address().size());
  EXPECT_TRUE(path.starts_with(LoopbackServer::kTicketPath)) << path;
  for (const char* secret : {"player", "phone", "page", key.c_str()}) {
    EXPECT_EQ(path.find(secret), std::string::npos) << secret;
  }
  EXPECT_TRUE(ask("POST " + path).starts_with("HTTP/1.1 401 ")) << "a ticket is for its method";
  EXPECT_TRUE(ask("GET " + path).ends_with("GET /page device=phone;user=player 1;"));
  EXPECT_TRUE(ask("GET " + path).starts_with("HTTP/1.1 401 ")) << "and is spent at its first use";
  EXPECT_TRUE(ask("GET /once/made-up").starts_with("HTTP/1.1 401 "));
  EXPECT_FALSE(LoopbackServer::OneTimeAddress("http://example.org/page"));

  // Only so many wait to be spent: the oldest goes first.
  const std::string oldest = server.Ticket("GET", "/old");
  for (size_t i = 0; i < LoopbackServer::kMaxTickets; ++i) server.Ticket("GET", "/new");
  EXPECT_TRUE(ask("GET " + oldest).starts_with("HTTP/1.1 401 "));
}

// Another user's connections, idle or trickling, are closed at once and so never take the places
// of the game's own requests.
TEST(LoopbackServerTest, AnotherUsersConnectionsTakeNoPlace) {
  const LoopbackServer server(Echo);
  {
    const LoopbackServer forAnother(Echo, LoopbackServer::kRequestSeconds, geteuid() + 1);
    RawPeer stranger(forAnother.Address());
    stranger.Send("GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(stranger.ReadAll(), "");
  }
  if (getuid() != 0) GTEST_SKIP() << "only root can be another user";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const int port = std::stoi(server.Address().substr(server.Address().rfind(':') + 1));
  const pid_t stranger = InChild([&] {
    if (setuid(65534) != 0) return false;
    std::vector<int> held;
    for (size_t i = 0; i < 2 * LoopbackServer::kMaxConnections; ++i) {
      const int fd = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in to{.sin_family = AF_INET,
                     .sin_port = htons(static_cast<uint16_t>(port)),
                     .sin_addr = {htonl(INADDR_LOOPBACK)}};
      if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return false;
      send(fd, "G", 1, MSG_NOSIGNAL);
      held.push_back(fd);
    }
    [[maybe_unused]] const ssize_t told = write(ready[1], "!", 1);
    // Each is closed by the server rather than answered.
    bool allClosed = true;
    for (const int fd : held) {
      const timeval wait{.tv_sec = 5, .tv_usec = 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      char byte = 0;
      allClosed = allClosed && recv(fd, &byte, 1, 0) <= 0;
    }
    return allClosed;
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Http::Send({.url = server.Address() + "/mine"}).status, 200) << i;
  }
  EXPECT_TRUE(Succeeds(stranger));
  close(ready[0]);
  close(ready[1]);
}

// Where the system lets the game have no more threads, or no more open files, a server that cannot
// start says why, and what it had started ends with it rather than wait for good.
TEST(LoopbackServerTest, AServerThatCannotStartSaysWhyAndLeavesNothingRunning) {
  if (getuid() != 0) GTEST_SKIP() << "only root can take a user of its own, whose threads count";
  struct Case {
    const char* name;
    std::function<bool()> limit;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"no third thread",
       [] {
         // A user that nothing else runs as, with room for the loop and one handler beside this
         // thread.
         const uid_t alone = 2'000'000'000 + static_cast<uid_t>(getpid() % 1'000'000);
         const rlimit threads{3, 3};
         return setgid(alone) == 0 && setuid(alone) == 0 && setrlimit(RLIMIT_NPROC, &threads) == 0;
       },
       "threads"},
      {"no file more",
       [] {
         const int next = dup(STDIN_FILENO);
         close(next);
         const rlimit files{rlim_t(next), rlim_t(next)};
         return setrlimit(RLIMIT_NOFILE, &files) == 0;
       },
       "files open"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const pid_t child = InChild([&] {
      {
        const LoopbackServer warmUp(Echo);
      }
      if (!test.limit()) return false;
      try {
        const LoopbackServer server(Echo);
      } catch (const IoError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return std::string_view(error.what()).find(test.said) != std::string_view::npos &&
               RunningThreads().empty();
      }
      return false;
    });
    EXPECT_TRUE(SucceedsWithin(child, 60));
  }
}

// Other connections of the player's, such as idle ones from another of their programs, fill no
// more than their share of the places: the game's own requests are still served.
TEST(LoopbackServerTest, TheGameKeepsPlacesOfItsOwn) {
  const LoopbackServer server(Echo);
  std::vector<std::unique_ptr<RawPeer>> idle;
  for (size_t i = 0; i < LoopbackServer::kMaxConnections; ++i) {
    idle.push_back(std::make_unique<RawPeer>(server.Address()));
    idle.back()->Send("G");
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Http::Send({.url = server.Address() + "/mine"}).status, 200);
}

// A stranger's connection that is closed at once outlives its socket for a while, owned by no one:
// as the kernel tells it as root's, it must not pass for a player who is root.
TEST(PeerUserTest, AClosedConnectionIsNobodys) {
  if (getuid() != 0) GTEST_SKIP() << "only root can be another user";
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof local;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length), 0);
  EXPECT_TRUE(Succeeds(InChild([&] {
    if (setuid(65534) != 0) return false;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    close(fd);
    return connected;
  })));
  sockaddr_in peer{};
  length = sizeof peer;
  const int accepted = accept(listener, reinterpret_cast<sockaddr*>(&peer), &length);
  ASSERT_GE(accepted, 0);
  EXPECT_FALSE(PeerUser::IsPlayer(PeerUser::Protocol::Tcp, peer, local, 0));
  EXPECT_FALSE(PeerUser::Of(PeerUser::Protocol::Tcp, peer, local));
  close(accepted);
  close(listener);
}

TEST(LoopbackServerTest, SlowPeersHoldNoWorkerAndAreCutOffWholeNotPerRead) {
  std::optional<LoopbackServer> server(std::in_place, Echo, 0.5);
  std::vector<std::unique_ptr<RawPeer>> slow;
  for (int i = 0; i < 6; ++i) {
    slow.push_back(std::make_unique<RawPeer>(server->Address()));
    slow.back()->Send("G");
  }
  // While they trickle, others are answered.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Http::Send({.method = "PUT", .url = server->Address() + "/x", .body = "y"}).body,
              "PUT /x y");
  }
  // A byte every tenth of a second would never time out a single read; the whole request does.
  bool cutOff = false;
  for (int i = 0; i < 40 && !cutOff; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cutOff = !slow[0]->Send("E") || !slow[0]->Send("T");
  }
  EXPECT_TRUE(cutOff);
  // And closing does not wait for anyone still connected.
  slow.push_back(std::make_unique<RawPeer>(server->Address()));
  slow.back()->Send("GET /");
  server.reset();
}

// A refusal is written while the rest of the body may still be on its way: closing then would reset
// the connection, and a client still sending would fail on that before it read the answer.
TEST(LoopbackServerTest, ASenderRefusedMidBodyIsNotCutOff) {
  const LoopbackServer server(Echo);
  RawPeer peer(server.Address());
  peer.Send("PUT /x HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n" +
            std::string(2 << 20, 'x'));
  peer.AwaitReply();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // For a reset to arrive.
  EXPECT_TRUE(peer.Send(std::string(1 << 20, 'x'))) << "the connection was reset";
  peer.FinishSending();
  EXPECT_THAT(peer.ReadAll(), testing::StartsWith("HTTP/1.1 413"));
}

TEST(RequestReaderTest, ReadsARequestCutAnywhereAndRefusesWhatItCannotTake) {
  RequestReader reader;
  for (const char byte : std::string("POST /p?q=1 HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"))
    reader.Take({&byte, 1});
  ASSERT_TRUE(reader.IsComplete());
  const ServerRequest request = reader.TakeRequest();
  EXPECT_EQ(request.path, "/p");
  EXPECT_EQ(request.query.at("q"), "1");
  EXPECT_EQ(request.body, "abc");

  const struct {
    std::string bytes;
    int status;
  } refused[] = {
      {"GET\r\n\r\n", 400},
      {"GET http://elsewhere/ HTTP/1.1\r\n\r\n", 400},
      {"GET /?a=%zz HTTP/1.1\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\n\r\nab", 400},
      {"GET / HTTP/1.1\r\nX: " + std::string(LoopbackServer::kMaxHeaderSize, 'x'), 431},
  };
  for (const auto& [bytes, status] : refused) {
    RequestReader one;
    one.Take(bytes);
    EXPECT_EQ(one.Refusal(), status) << bytes.substr(0, 60);
  }
}

}  // namespace
}  // namespace platform
