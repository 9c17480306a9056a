/*
 * Tests the HTTP client against a small local server that replies with scripted raw bytes, stalls
 * on request and records what it was sent. This lets the tests check requests byte by byte and see
 * how broken, oversized, late or abandoned replies end. Asynchronous requests are followed by
 * stepping frames until their task settles.
 */
#include "engine/net/http.h"

#include <thread>

#include "tests/support/engine_test.h"
#include "tests/support/raw_server.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// Promises 8 bytes and delivers 4: a cut reply when the connection closes, a stalled download when
// it stays open.
constexpr char kHalfAReply[] = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nhalf";

class HttpTest : public EngineTest {
 protected:
  RawServer _server;
  // Must stay below _server, since members are initialised in order and the address comes from it.
  const std::string _url = _server.Address();
  const std::shared_ptr<HttpProgress> _progress = std::make_shared<HttpProgress>();
};

TEST_F(HttpTest, SendsExactlyWhatItIsGivenAndAnswersOnTheNextFrame) {
  _server.ReplyRaw("HTTP/1.1 418 I'm a teapot\r\nX-Brew: green\r\nContent-Length: 2\r\n\r\nno");
  // The escaped slash, the space ending "7 " and the empty header must all arrive unchanged.
  const auto task = Http::SendAsync(
      {.method = "PUT", .url = _url + "/a%2Fb?c=d", .headers = {{"X-Id", "7 "}, {"Empty", ""}}});
  Step();
  const HttpResponse response = task.Result();
  EXPECT_EQ(response.status, 418);
  EXPECT_EQ(response.reason, "I'm a teapot");
  EXPECT_EQ(response.Header("x-brew"), "green");
  EXPECT_EQ(response.body, "no");

  Http::Send({.method = "POST",
              .url = _url,
              .headers = {{"Accept", "a/b"}, {"Content-Type", "c/d"}},
              .body = "{}"});
  const std::string host = _url.substr(_url.find("127"));
  // The first request is matched whole, so an unasked-for header such as a user agent would fail
  // here.
  EXPECT_THAT(
      _server.Requests(),
      ElementsAre("PUT /a%2Fb?c=d HTTP/1.1\r\nHost: " + host +
                      "\r\nX-Id: 7 \r\nEmpty:\r\nContent-Length: 0\r\n\r\n",
                  EndsWith("Accept: a/b\r\nContent-Type: c/d\r\nContent-Length: 2\r\n\r\n{}")));
}

TEST_F(HttpTest, ARedirectCarriesNoTokenAndReachesNoFile) {
  RawServer other;
  other.Reply(200, "hi");
  _server.Reply(302, "", "Location: " + other.Address() + "\r\n");
  // The token goes to the first server only, since the redirect leads to another address.
  EXPECT_EQ(Http::Send({.url = _url, .headers = {{"Authorization", "Bearer s3"}}}).body, "hi");
  EXPECT_THAT(_server.Requests(), ElementsAre(HasSubstr("Bearer")));
  EXPECT_THAT(other.Requests(), ElementsAre(testing::Not(HasSubstr("Bearer"))));

  _server.Reply(302, "", "Location: file:///etc/hostname\r\n");
  EXPECT_THROW(Http::Send({.url = _url}), NetworkError);
}

TEST_F(HttpTest, RefusesBadRequestsAndBadReplies) {
  // The line break in the value would otherwise begin a header of its own.
  EXPECT_THROW(Http::Send({.url = _url, .headers = {{"A", "b\r\nC: d"}}}), ArgumentError);
  for (const char* reply : {"", "not http at all", kHalfAReply}) {
    _server.ReplyRaw(reply);
    EXPECT_THROW(Http::Send({.url = _url}), NetworkError) << reply;
  }
  _server.Reply(200, "hi");
  EXPECT_THROW(Http::Send({.url = _url, .maxBodyBytes = 1}), NetworkError);
  _server.Stall();
  EXPECT_THROW(Await(Http::SendAsync({.url = _url, .timeoutSeconds = 0.05})), TimeoutError);
}

TEST_F(HttpTest, AStalledDownloadShowsItsProgressAndCanBeCancelled) {
  _server.Stall(kHalfAReply);
  const CancellationSource cancel;
  const auto task = Http::SendAsync({.url = _url, .progress = _progress, .holdsDrivenClock = false},
                                    cancel.Token());
  while (_progress->receivedBytes < 4 && !task.IsDone()) Step();
  // The total is known from Content-Length while only half the body has come.
  EXPECT_EQ(_progress->totalBytes, 8);
  cancel.Cancel();
  while (!task.IsDone()) Step();
  EXPECT_TRUE(task.Cancelled());
}

TEST_F(HttpTest, ShuttingDownDoesNotWaitForAStalledRequest) {
  _server.Stall(kHalfAReply);
  const auto task = Http::SendAsync({.url = _url, .timeoutSeconds = 0, .progress = _progress});
  while (_progress->receivedBytes == 0) std::this_thread::yield();
  // The loop above yields without stepping, so the request is surely under way, with part of its
  // reply received, when the engine restarts.
  Restart();
  Step();
  EXPECT_FALSE(task.Succeeded());
}

}  // namespace
}  // namespace engine
