#include "platform/services/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/http.h"
#include "platform/services/loopback_parser.h"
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
