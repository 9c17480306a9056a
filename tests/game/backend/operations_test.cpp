/*
 * Sends calls through the service clients to a recording server and compares each request with the
 * exact text expected: request line, headers in their order, and body. The fixture puts a token on
 * disk and initialises the registry; the tests then make clients and hand their tasks to Expect,
 * which steps the engine and counts requests as it goes. That running count is shared within a
 * test, so one call must lead to exactly one request. The later tests look at the recorded text
 * directly or show that nothing was sent.
 */
#include "engine/base/files.h"
#include "game/backend/services/activity.h"
#include "game/backend/services/ad_event.h"
#include "game/backend/services/auth.h"
#include "game/backend/services/config.h"
#include "game/backend/services/cross_promotion.h"
#include "game/backend/services/external_event.h"
#include "game/backend/services/game/deletion.h"
#include "game/backend/services/game/event_log.h"
#include "game/backend/services/game/qa.h"
#include "game/backend/services/game/settings.h"
#include "game/backend/services/game/user_tag.h"
#include "game/backend/services/game/wallet.h"
#include "game/backend/services/leaderboard.h"
#include "game/backend/services/level.h"
#include "game/backend/services/profile.h"
#include "game/backend/services/team/help.h"
#include "game/backend/services/team/teams.h"
#include "game/backend/services/tournament.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using testing::HasSubstr;

const Guid kId = *Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
// The lower-case form in which ids are written, although kId is parsed from upper case.
const std::string kIdText = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kNewer = "User-Agent: Tarvo-Client/1.0.0/cpp\r\nAccept: application/json\r\n";
// Differs from kNewer by the escaped slashes in the agent; which of the two a client sends is
// pinned call by call.
const std::string kOlder = "User-Agent: Tarvo-Client%2F1.0.0%2Fcpp\r\nAccept: application/json\r\n";
const std::string kGameHeader = std::string("X-GAME-ID: ") + kGame + " \r\n";
const std::string kPlayerHeaders = kGameHeader + "Authorization: Bearer T\r\n";

class OperationsTest : public BackendTest {
 protected:
  OperationsTest() {
    WriteFileAtomically(DataPath("tokenData.dat"), R"({"access_token": "T"})");
    InitRegistry();
  }

  // The call must have sent exactly these bytes.
  void Expect(const AnyTask& call, const std::string& line, std::string headers,
              const std::string& body = {}) {
    StepUntil([&] { return call.IsDone(); });
    call.Error();
    // Content headers follow the caller's: a type for a body that is not empty, then a length for
    // POST and PUT, which share the letter P. A POST without a body thus expects Content-Length:
    // 0, while GET and DELETE expect no length.
    if (!body.empty()) headers += "Content-Type: application/json; charset=utf-8\r\n";
    if (line.starts_with('P')) headers += fmt::format("Content-Length: {}\r\n", body.size());
    // An assertion rather than an expectation, because back() must not be reached on an empty
    // list; it ends this helper, not the calling test.
    ASSERT_EQ(server.Requests().size(), ++_sent) << line;
    EXPECT_EQ(server.Requests().back(), fmt::format("{} HTTP/1.1\r\nHost: {}\r\n{}\r\n{}", line,
                                                    server.Address().substr(7), headers, body));
  }

 private:
  size_t _sent = 0;
};

TEST_F(OperationsTest, AccountServices) {
  Expect(ApiUtil::UserApi().CreateByDeviceIdAsync(
             auth_api::UserRegistrationRequest{.deviceId = "d", .platform = PlatformEnum::ANDROID}),
         "POST /v1/users", kNewer + kGameHeader, R"({"platform":"ANDROID","deviceId":"d"})");
  const auth_api::TokenControllerApi tokens;
  // A raw plus in a query can be read as a space, so it has to go as %2B.
  Expect(tokens.GrantTokenByRefreshTokenAsync("a+b"), "POST /token/refresh?refreshToken=a%2Bb",
         kNewer);
  // Without an argument the question mark goes too, unlike the empty tag in GameService, which
  // stays as tag=.
  Expect(tokens.GrantTokenByRefreshTokenAsync(), "POST /token/refresh", kNewer);
  Expect(
      tokens.GrantToken1Async("g", "c", {}, {}, "r"),
      "POST /realms/tarvo/protocol/openid-connect/token?grant_type=g&client_id=c&refresh_token=r",
      kNewer);
  // The list becomes one path segment joined by an escaped comma, and a repeated id is sent twice.
  Expect(ApiUtil::ProfileApi().PublicProfilesOfAsync(std::vector{kId, kId}),
         "GET /v1/profiles/public/" + kIdText + "%2C" + kIdText, kOlder + kPlayerHeaders);
  Expect(
      ApiUtil::ProfileApi().UpdateAsync(
          profile_api::Profile{.displayName = "Zibbo", .avatarIconUrl = "", .data{std::in_place}}),
      "PUT /v1/profiles", kOlder + kPlayerHeaders,
      R"({"gender":"MALE","region":"AE","platform":"IOS","displayName":"Zibbo","avatarIconUrl":"",)"
      R"("age":0,"avatarIconIndex":0,"backgroundIndex":0,"frameIndex":0,"data":{}})");
}

TEST_F(OperationsTest, GameService) {
  const std::string headers = kNewer + kPlayerHeaders;
  // The key must stay one segment, so its slash becomes %2F; é takes two escapes because it is two
  // bytes in UTF-8.
  Expect(ApiUtil::WalletApi().GetValueAsync("a b/é"), "GET /v1/wallet/a%20b%2F%C3%A9", headers);
  Expect(ApiUtil::WalletApi().DeleteValueAsync("k"), "DELETE /v1/wallet/k", headers);
  Expect(ApiUtil::WalletApi().UpdateDataAsync(Json::Object({{"Key", nullptr}})), "PUT /v1/wallet",
         headers, R"({"Key":null})");
  Expect(ApiUtil::UserTagApi().SaveAsync("", ""), "POST /v1/user-tags?tag=&company=", headers);
  Expect(ApiUtil::DeletionRequestApi().CreateDeletionRequestAsync(), "POST /v1/deletion-requests",
         headers);
  Expect(
      ApiUtil::SessionApi().CreateAsync(game_api::SessionCreateRequest{
          .deviceId = "d", .deviceInfo = Json::Object(), .gameVersionName = "1"}),
      "POST /v1/eventlog/session", headers,
      R"({"platform":"IOS","deviceId":"d","deviceInfo":{},"gameVersionCode":0,"gameVersionName":"1"})");
  Expect(ApiUtil::EventLogApi().IndexEventAsync("ads", Json::Object()),
         "POST /v1/eventlog/index/ads", headers, "{}");
  Expect(ApiUtil::TestObservabilityApi().LogsAsync(std::vector<game_api::TestLogRequest>()),
         "POST /v1/qa/logs", headers, "[]");
  // The build key is trimmed, and this client sends neither a game id nor a bearer token.
  Expect(ApiUtil::GameSettingsApi(" key ").SettingsAsync(kId), "GET /v1/game-settings/" + kIdText,
         kNewer + "X-BUILD-KEY: key\r\n");
  Expect(ApiUtil::TeamApi().GetTopTeamsAsync(0, -20), "GET /v1/team/top?page=0&size=-20", headers);
  Expect(ApiUtil::TeamHelpApi().GetWeeklyHelpResponseCountAsync(kId, kId),
         "GET /v1/team/help/" + kIdText + "/count?userId=" + kIdText, headers);
}

TEST_F(OperationsTest, OtherServices) {
  using level_api::ProgressLogRequest;
  Expect(ApiUtil::ProgressLogApi().SubmitProgressAsync(
             ProgressLogRequest{.level = 7, .levelType = ProgressLogRequest::LevelTypeEnum::TYPE1}),
         "POST /v2/progress", kNewer + kPlayerHeaders, R"({"levelType":"TYPE_1","level":7})");
  Expect(ApiUtil::TournamentApi().SubmitScoreAsync(kId, -5),
         "POST /v1/tournaments/submit-score?player=" + kIdText + "&score=-5",
         kOlder + kPlayerHeaders);
  Expect(ApiUtil::GameConfigApi().ListConfigsAsync(), "GET /configs/", kOlder + kGameHeader);
  Expect(ApiUtil::LibraryVersionApi().GetAllLibraryVersionsAsync(kId),
         "GET /v1/library-version/" + kIdText, kOlder);
  Expect(ApiUtil::CrossPromotionApi().ListenEventsAsync("d"), "GET /v2/cross-promotions/listen/d",
         kOlder + kPlayerHeaders);
  Expect(ApiUtil::CrossPromotionApi().LaunchAsync(), "PUT /v2/cross-promotions/launch",
         kOlder + kPlayerHeaders);
  Expect(ApiUtil::LeaderboardApi().LeaderboardByPeriodAndRegionAsync("p", "r"),
         "GET /v1/leaderboards/region/r/period/p", kNewer + kPlayerHeaders);
  // The ampersand must be escaped, or it would begin another parameter in the query.
  Expect(activity_api::ActivityRestControllerApi().SaveAsync(
             "d1", activity_api::ActivityNames::Launch, "a b&c"),
         "POST /v1.0.8/activities/save?deviceId=d1&name=DIRECT_LAUNCH&data=a%20b%26c", kOlder);
  // Decimal keeps its scale, so 0.10 is not shortened to 0.1. The unset times are written as the
  // first instant of year 1.
  Expect(
      ApiUtil::AdEventApi().SaveAsync(ad_event_api::AdEvent{.revenue = *Decimal::Parse("0.10")}),
      "POST /ad-events/v1", kOlder + kPlayerHeaders,
      R"({"session":0,"revenue":0.10,"adLoadTime":"0001-01-01T00:00:00","adWatchTime":"0001-01-01T00:00:00",)"
      R"("timeSinceLastLoadedAd":0,"campaignType":0,"att":0,"adLoadedRevenue":0,"adUnitIdIndex":0})");

  const external_event_api::ExternalEventRequest event{kId, kId};
  const std::string body = fmt::format(R"({{"gameId":"{0}","userId":"{0}"}})", kIdText);
  Expect(ApiUtil::ExternalEventApi().SaveAsync("a/b", event), "POST /v1/events/a%2Fb", kOlder,
         body);
  // A username alone, with no password set, is enough for the Basic header that the default client
  // above does not send.
  Configuration withLogin(Service::ExternalEvent);
  withLogin.username = "me";
  Expect(external_event_api::ExternalEventRestControllerApi(withLogin).SaveAsync("x", event),
         "POST /v1/events/x", kOlder + "Authorization: Basic bWU6\r\n", body);
}

TEST_F(OperationsTest, FileGoesAsTheOnlyPartOfAForm) {
  config_api::LocalizationDataRestControllerApi().Save1("n", "c", 3,
                                                        FileParameter{"en.csv", "text/csv", "a,b"});
  const std::string request = server.Requests().at(0);
  // Ten is the length of boundary= with its opening quote; 45 is the expected length of the
  // boundary itself, and another length would break the match below.
  const std::string boundary = request.substr(request.find("boundary=\"") + 10, 45);
  EXPECT_EQ(server.RequestLines()[0], "POST /v1/localization-data?name=n&category=c&level=3");
  EXPECT_THAT(request,
              testing::EndsWith(fmt::format(
                  "\r\n\r\n--{0}\r\nContent-Type: text/csv\r\nContent-Disposition: form-data; "
                  "name=\"file\"; filename=\"en.csv\"\r\n\r\na,b\r\n--{0}--\r\n",
                  boundary)));
}

TEST_F(OperationsTest, RecordInAPathIsItsTextForm) {
  ApiUtil::BuildInfoApi().Get(config_api::BuildInfo{.versionName = "1.0"});
  EXPECT_THAT(server.RequestLines().at(0),
              HasSubstr("/v1/buildinfo/class%20BuildInfo%20%7B%0A%20%20VersionName%3A%201.0%0A"));
}

TEST_F(OperationsTest, BadArgumentsFailBeforeAnythingIsSent) {
  const std::string missing =
      "ApiException: Missing required parameter 'indexName' when calling "
      "EventLogRestControllerApi->IndexEvent";
  const auto events = ApiUtil::EventLogApi();
  EXPECT_EQ(ErrorOf([&] { events.IndexEvent({}, {}); }), missing);
  // Here the failure has to arrive through the returned task; an exception at the call itself
  // would escape FailureOf.
  EXPECT_EQ(FailureOf(events.IndexEventWithHttpInfoAsync({}, {})), missing);
  // Dots are not changed by escaping, so a .. segment would still mean the parent path and has to
  // be refused.
  EXPECT_THAT(FailureOf(ApiUtil::WalletApi().DeleteValueAsync("..")),
              HasSubstr("cannot stand in a path"));
  // Trimming leaves nothing of this key, and the refusal comes when the client is made, not at its
  // first call.
  EXPECT_THAT(ErrorOf([] { ApiUtil::GameSettingsApi(" "); }), HasSubstr("A build key is required"));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(OperationsTest, AClientKeepsTheTokenItWasMadeWith) {
  // Made before the file is rewritten and called after, so it shows that the token is taken at
  // creation.
  const auto early = ApiUtil::WalletApi();
  WriteFileAtomically(DataPath("tokenData.dat"), R"({"access_token": "NEW"})");
  Expect(early.GetDataAsync(), "GET /v1/wallet", kNewer + kPlayerHeaders);
  Expect(ApiUtil::WalletApi().GetDataAsync(), "GET /v1/wallet",
         kNewer + kGameHeader + "Authorization: Bearer NEW\r\n");
}

}  // namespace
}  // namespace pondero::backend
