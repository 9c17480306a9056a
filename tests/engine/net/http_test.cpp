#include "engine/net/http.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "engine/net/udp_socket.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

// Answers one connection with exactly the given bytes, and keeps exactly what it was sent.
class RawServer {
 public:
  enum class Then { Close, Stall };

  explicit RawServer(std::string reply, Then then = Then::Close) {
    SocketAddress address = SocketAddress::Resolve("127.0.0.1", 0);
    if (bind(_listener, address.Raw(), address.size) != 0 || listen(_listener, 1) != 0 ||
        getsockname(_listener, address.Raw(), &address.size) != 0) {
      throw IoError("cannot listen");
    }
    host =
        fmt::format("127.0.0.1:{}", ntohs(reinterpret_cast<sockaddr_in*>(address.Raw())->sin_port));
    _request = std::async(std::launch::async, [=, this] { return Serve(reply, then); });
  }

  ~RawServer() {
    shutdown(_listener, SHUT_RDWR);
    if (_request.valid()) _request.wait();
    close(_listener);
  }

  std::string Url(std::string_view path = "/") const {
    return fmt::format("http://{}{}", host, path);
  }
  std::string Request() { return _request.get(); }

  std::string host;

 private:
  std::string Serve(const std::string& reply, Then then) const {
    const int peer = accept(_listener, nullptr, nullptr);
    if (peer < 0) return "";
    std::string request;
    auto receive = [&] {
      char chunk[4096];
      const ssize_t count = read(peer, chunk, sizeof chunk);
      if (count > 0) request.append(chunk, count);
      return count > 0;
    };
    receive();
    send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (then == Then::Close) shutdown(peer, SHUT_WR);
    while (receive()) continue;
    close(peer);
    return request;
  }

  int _listener = socket(AF_INET, SOCK_STREAM, 0);
  std::future<std::string> _request;
};

constexpr char kOk[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi";
constexpr char kHalf[] = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nhalf";

using HttpTest = EngineTest;

TEST_F(HttpTest, SendsExactlyWhatItIsGivenAndAnswersOnTheNextFrame) {
  RawServer server("HTTP/1.1 418 I'm a teapot\r\nX-Brew: green\r\nContent-Length: 2\r\n\r\nno");
  const auto task = Http::SendAsync({.method = "PUT",
                                     .url = server.Url("/a%2Fb?c=d"),
                                     .headers = {{"X-Id", "7 "}, {"Empty", ""}}});
  Step();
  const HttpResponse response = task.Result();
  EXPECT_EQ(server.Request(), "PUT /a%2Fb?c=d HTTP/1.1\r\nHost: " + server.host +
                                  "\r\nX-Id: 7 \r\nEmpty:\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(response.status, 418);
  EXPECT_EQ(response.reason, "I'm a teapot");
  EXPECT_EQ(response.Header("x-brew"), "green");
  EXPECT_EQ(response.body, "no");
}

TEST_F(HttpTest, KeepsAGivenAcceptAndContentType) {
  RawServer server(kOk);
  Http::Send({.method = "POST",
              .url = server.Url(),
              .headers = {{"Accept", "a/b"}, {"Content-Type", "c/d"}},
              .body = "{}"});
  EXPECT_THAT(
      server.Request(),
      testing::EndsWith("\r\nAccept: a/b\r\nContent-Type: c/d\r\nContent-Length: 2\r\n\r\n{}"));
}

TEST_F(HttpTest, ARedirectCarriesNoTokenAndReachesNoFile) {
  auto redirectTo = [](const std::string& url) {
    return "HTTP/1.1 302 Found\r\nLocation: " + url + "\r\nContent-Length: 0\r\n\r\n";
  };
  RawServer other(kOk), first(redirectTo(other.Url())), hostile(redirectTo("file:///etc/hostname"));
  EXPECT_EQ(Http::Send({.url = first.Url(), .headers = {{"Authorization", "Bearer s3"}}}).body,
            "hi");
  EXPECT_THAT(first.Request(), HasSubstr("Bearer"));
  EXPECT_THAT(other.Request(), testing::Not(HasSubstr("Bearer")));
  EXPECT_THROW(Http::Send({.url = hostile.Url()}), NetworkError);
}

TEST_F(HttpTest, RefusesBadRequestsAndBadReplies) {
  EXPECT_THROW(Http::Send({.url = "http://127.0.0.1/", .headers = {{"A", "b\r\nC: d"}}}),
               ArgumentError);
  for (const char* reply : {"", "not http at all", kHalf}) {
    const RawServer server(reply);
    EXPECT_THROW(Http::Send({.url = server.Url()}), NetworkError) << reply;
  }
  RawServer large(kOk), stalled(kHalf, RawServer::Then::Stall);
  EXPECT_THROW(Http::Send({.url = large.Url(), .maxBodyBytes = 1}), NetworkError);
  EXPECT_THROW(Await(Http::SendAsync({.url = stalled.Url(), .timeoutSeconds = 0.05})),
               TimeoutError);
}

TEST_F(HttpTest, AStalledDownloadShowsItsProgressAndCanBeCancelled) {
  RawServer server(kHalf, RawServer::Then::Stall);
  const auto progress = std::make_shared<HttpProgress>();
  const CancellationSource cancel;
  const auto task = Http::SendAsync(
      {.url = server.Url(), .progress = progress, .holdsDrivenClock = false}, cancel.Token());
  while (progress->receivedBytes < 4 && !task.IsDone()) Step();
  EXPECT_EQ(progress->totalBytes, 8);
  cancel.Cancel();
  while (!task.IsDone()) Step();
  EXPECT_TRUE(task.Cancelled());
}

TEST_F(HttpTest, ShuttingDownDoesNotWaitForAStalledRequest) {
  RawServer server(kHalf, RawServer::Then::Stall);
  const auto progress = std::make_shared<HttpProgress>();
  Http::SendAsync({.url = server.Url(), .timeoutSeconds = 0, .progress = progress});
  while (progress->receivedBytes == 0) std::this_thread::yield();
  Restart();
  Step();
}

}  // namespace
}  // namespace engine
