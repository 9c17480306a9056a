/*
 * Runs the REST clients against a scripted local server and checks what reaches the caller, as a
 * value or an exception, and what reached the server. A test queues answers on the fixture's
 * `server`, makes its calls, then reads results through Await, FailureOf or ErrorOf. Queued
 * answers are used up in order, so they must match the order of the calls, retries included. A
 * call for which nothing is queued gets an answer with an empty body, which several tests rely on.
 */
#include "game/backend/rest/api_client.h"

#include "engine/base/files.h"
#include "game/backend/rest/client_utils.h"
#include "game/backend/services/auth.h"
#include "game/backend/services/game/deletion.h"
#include "game/backend/services/game/wallet.h"
#include "game/backend/services/tournament.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using game_api::WalletRestControllerApi;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using ApiClientTest = BackendTest;

// Lets frames go on during a transfer, as they do in the game.
class FreeRunningTransport : public HttpTransport {
 public:
  Task<HttpResponse> SendAsync(HttpRequest request, const CancellationToken& token) override {
    // The flag has to be cleared before the base class is called, because the request is moved
    // into it.
    request.holdsDrivenClock = false;
    return HttpTransport::SendAsync(std::move(request), token);
  }
};

TEST_F(ApiClientTest, RefusalCarriesStatusBodyHeadersAndService) {
  server.Reply(404, R"({"why":"gone"})", "X-Tag: a\r\nX-Tag: b\r\n");
  try {
    Await(WalletRestControllerApi().GetValueAsync("k"));
    FAIL();
  } catch (const ApiException& error) {
    EXPECT_STREQ(error.what(), R"(Error calling GetValue: {"why":"gone"})");
    EXPECT_EQ(error.errorCode, 404);
    EXPECT_EQ(error.service, Service::Game);
    EXPECT_EQ(error.errorContent, R"({"why":"gone"})");
    // The two X-Tag lines come back as one value joined by a comma, and names are looked up with
    // their case, so x-tag finds nothing.
    EXPECT_THAT(error.headers["X-Tag"], testing::ElementsAre("a,b"));
    EXPECT_FALSE(error.headers.ContainsKey("x-tag"));
  }
}

TEST_F(ApiClientTest, OnlyASuccessIsDecoded) {
  WalletRestControllerApi wallet;
  // 399 raises no exception but is no success either, so the body is left undecoded and the data
  // is empty.
  server.Reply(399, "not JSON");
  EXPECT_FALSE(wallet.GetData());
  server.Reply(500, "{}");
  // Without the factory a 500 is returned as an ordinary response, which lets its error text and
  // raw body be compared.
  wallet.exceptionFactory = nullptr;
  const auto response = Await(wallet.GetDataWithHttpInfoAsync());
  EXPECT_EQ(std::tuple(response.statusCode, response.errorText, response.rawContent, response.data),
            std::tuple(500, "Scripted", "{}", std::nullopt));
}

TEST_F(ApiClientTest, EmptyAndTextBodies) {
  // Each result type has its own meaning for an empty body: no data, a JSON null or an empty text.
  // The linked user needs an object, so there it is an error.
  EXPECT_FALSE(WalletRestControllerApi().GetData());
  EXPECT_TRUE(WalletRestControllerApi().GetValue("k").IsNull());
  EXPECT_EQ(auth_api::CertControllerApi().Issuer(), "");
  EXPECT_THAT(
      ErrorOf([] {
        auth_api::SocialLoginRestControllerApi().SocialUserLinked(auth_api::SocialLoginRequest());
      }),
      StartsWith("ApiException"));
  // The byte order mark is dropped but the quotes stay, since a text result is the body itself and
  // not a JSON string.
  server.Reply(200, "\xEF\xBB\xBF\"quoted\"");
  EXPECT_EQ(auth_api::CertControllerApi().Issuer(), "\"quoted\"");
}

TEST_F(ApiClientTest, UnreadableBodiesAreError500) {
  // In turn: no JSON, a cut-off object, text after the value, a missing id, a null id, and nesting
  // so deep that it must end in an error and not exhaust the stack.
  const std::string bodies[] = {"<html>", R"({"id": )",      "{} {}",
                                "{}",     R"({"id": null})", std::string(100'000, '[')};
  for (const std::string& body : bodies) {
    server.Reply(200, body);
    EXPECT_THAT([&] { Await(game_api::DeletionRequestsApi().CreateDeletionRequestAsync()); },
                testing::Throws<ApiException>(testing::Field(&ApiException::errorCode, 500)))
        << body.substr(0, 20);
  }
  // The tournament service's nulls, unlike the game service's, are skipped.
  server.Reply(200, R"({"active": null, "eventData": null})");
  EXPECT_FALSE(tournament_api::TournamentRestControllerApi().EventInfo({})->active);
}

TEST_F(ApiClientTest, BrokenTransfersAreNetworkErrors) {
  // The first answer promises 100 bytes and ends after 2, the second has no status line, and the
  // third is too large: 5 << 20 is 5,242,880 letters.
  server.ReplyRaw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}");
  server.ReplyRaw("no HTTP at all");
  server.Reply(200, '"' + std::string(5 << 20, 'x') + '"');
  for (int i = 0; i < 3; ++i)
    EXPECT_THAT(FailureOf(WalletRestControllerApi().GetValueAsync("k")),
                StartsWith("NetworkError"));
  EXPECT_THAT(FailureOf(WalletRestControllerApi("http://127.0.0.1:1").GetValueAsync("k")),
              StartsWith("NetworkError"));

  // 1,048,576 letters still arrive whole, so the largest accepted body lies between this size and
  // the one refused above.
  server.Reply(200, '"' + std::string(1 << 20, 'x') + '"');
  EXPECT_EQ(Await(WalletRestControllerApi().GetValueAsync("k")).Text().size(), 1 << 20);
}

TEST_F(ApiClientTest, TimeOutNamesTheRequestButNoSecret) {
  Configuration hasty(Service::Auth);
  hasty.timeout = TimeSpan::FromMilliseconds(50);
  const auth_api::TokenControllerApi tokens(hasty);
  // One stall for each of the two calls below, which would otherwise be answered and not time out.
  server.Stall();
  server.Stall();
  EXPECT_EQ(FailureOf(tokens.GrantTokenByRefreshTokenAsync("hush", "hush")),
            "RequestTimeoutError: [POST] " + server.Address() +
                "/token/refresh?refreshToken=***&refresh_token=*** was timeout.");
  EXPECT_THAT(ErrorOf([&] { tokens.GrantToken1("g", "c", "me", "hush"); }),
              HasSubstr("username=me&password=*** was timeout."));
  // The whole parameter name has to match: monkey ends in key and keeps its value. Masking stops
  // at the quote, so the JSON around it stays intact.
  EXPECT_EQ(ClientUtils::MaskSecrets(R"({"path":"/ws?token=hush&monkey=1&key=hush"})"),
            R"({"path":"/ws?token=***&monkey=1&key=***"})");
}

TEST_F(ApiClientTest, FramesGoOnDuringAStallAndTheCallerCanCancel) {
  server.Stall();
  const CancellationSource source;
  // The loop below waits until the request has reached the server, so that the cancel meets a
  // transfer under way.
  const auto call = WalletRestControllerApi(std::make_shared<FreeRunningTransport>())
                        .GetValueAsync("k", source.Token());
  while (server.Requests().empty()) Step();
  Step(100);
  EXPECT_FALSE(call.IsDone());
  // Cancelling does not end the task on the spot; frames must go on until it is done.
  source.Cancel();
  while (!call.IsDone()) Step();
  EXPECT_THAT(FailureOf(call), StartsWith("CancelledError"));
}

TEST_F(ApiClientTest, HeadersCannotSmuggleOthers) {
  // The last token is given its length of 3, as a plain literal would end at the zero byte and
  // become a harmless "a".
  for (const std::string& token :
       {std::string("a\r\nX: 1"), std::string("a\n"), std::string("a\0b", 3)}) {
    Configuration configuration(Service::Game);
    configuration.accessToken = token;
    EXPECT_THAT(FailureOf(WalletRestControllerApi(configuration).GetDataAsync()),
                AllOf(StartsWith("ArgumentError"), HasSubstr("Authorization")));
  }
  // The header is checked before anything is sent.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ApiClientTest, TokenDoesNotFollowARedirectToAnotherHost) {
  const RawServer other;
  server.Reply(302, "", "Location: " + other.Address() + "/elsewhere\r\n");
  Configuration configuration(Service::Game);
  configuration.accessToken = "hush";
  WalletRestControllerApi(configuration).GetData();
  EXPECT_THAT(server.Requests().at(0), HasSubstr("hush"));
  EXPECT_THAT(other.Requests().at(0), Not(HasSubstr("hush")));
}

TEST_F(ApiClientTest, FailedRetriesAreAFailure) {
  RetryConfiguration& retries = RetryConfiguration::Of(Service::Game);
  // Sends at most twice. A response is returned at once; after two network errors the outcome
  // holds only the last exception, which the client must then raise.
  retries.asyncRetryPolicy = [](AsyncFn<HttpResponse()> send) -> Task<PolicyOutcome> {
    PolicyOutcome outcome;
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        co_return {co_await send()};
      } catch (const NetworkError&) {
        outcome.finalError = std::current_exception();
      }
    }
    co_return outcome;
  };
  // At two attempts a call, the first call uses up two broken answers and fails; the second meets
  // the third one, tries again and gets the 7.
  for (int i = 0; i < 3; ++i) server.ReplyRaw("broken");
  server.Reply(200, "7");
  EXPECT_THAT(FailureOf(WalletRestControllerApi().GetValueAsync("k")), StartsWith("NetworkError"));
  EXPECT_EQ(Await(WalletRestControllerApi().GetValueAsync("k")), 7);

  // An outcome with neither response nor error must also end as a NetworkError. The synchronous
  // GetData goes through this policy, not the asynchronous one, and the Auth service is untouched
  // by it.
  retries.retryPolicy = [](const auto&) { return PolicyOutcome(); };
  EXPECT_THROW(WalletRestControllerApi().GetData(), NetworkError);
  EXPECT_NO_THROW(auth_api::CertControllerApi().Issuer());
}

TEST_F(ApiClientTest, HandlerKeepsCookiesAndEachCertificateOnce) {
  const auto transport = std::make_shared<HttpTransport>();
  const auto handler = std::make_shared<HttpHandler>();
  Configuration configuration(Service::Game);
  configuration.clientCertificates = {"me.pem"};
  const WalletRestControllerApi wallet(transport, configuration, handler);
  // Only a=1 is due with the second request: b is bound to another path and c to secure
  // connections.
  server.Reply(
      200, "",
      "Set-Cookie: a=1; Path=/\r\nSet-Cookie: b=2; Path=/v1/wall\r\nSet-Cookie: c=3; Secure\r\n");
  wallet.GetData();
  EXPECT_EQ(wallet.GetDataWithHttpInfo().cookies.size(), 1);
  EXPECT_THAT(server.Requests().at(1), HasSubstr("\r\nCookie: a=1\r\n"));
  // Two calls with the same configuration have added the certificate once.
  EXPECT_EQ(handler->clientCertificates.size(), 1);
  EXPECT_THAT(ErrorOf([&] { WalletRestControllerApi(transport, configuration).GetData(); }),
              HasSubstr("`ClientCertificates` not supported"));
}

TEST_F(ApiClientTest, DownloadsStayInAPrivateFolder) {
  const auto client = std::make_shared<ApiClient>(Service::Config);
  const auto download = [&](const std::string& name) {
    server.Reply(200, "content", "content-disposition: attachment; filename=" + name + "\r\n");
    return Await(client->GetAsync<std::optional<Stream>>("/file")).data.value();
  };
  WriteFileAtomically(DataPath("victim"), "untouched");
  CreatePrivateFolder(DataPath("backend-downloads"));
  // The link sits where the download will land and points at victim, so a write that followed it
  // would change that file. The folder has to exist first.
  std::filesystem::create_symlink(DataPath("victim"), DataPath("backend-downloads/report.pdf"));

  // Only the last part of the offered name is used, which keeps the file inside the folder.
  EXPECT_EQ(download("\"../x/report.pdf\"").savedPath,
            DataPath("backend-downloads/report.pdf").string());
  EXPECT_EQ(ReadFile(DataPath("backend-downloads/report.pdf")), "content");
  EXPECT_EQ(ReadFile(DataPath("victim")), "untouched");
  EXPECT_FALSE(download("a.txt; size=7").savedPath);
  // After the last slash these leave nothing, "." and "..", none of which can name a file.
  for (const char* name : {"x/", ".", "a/.."}) EXPECT_THROW(download(name), IoError) << name;
}

}  // namespace
}  // namespace pondero::backend
