/*
 * Runs the start-up of TarvoApi and what follows it in three set-ups: a launch on the local
 * backend, whose database file outlives a restart; a start against a recording server with
 * scripted replies; and a start with no server at all. They share Start, which wires the host and
 * initialises with a fake fetcher, so what differs is prepared before it. The tests then judge by
 * the log, by state read back in a later launch or by the recorded requests.
 */
#include "engine/async/worker.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/rest/addresses.h"
#include "game/backend/services/game/event_log.h"
#include "game/backend/services/game/qa.h"
#include "game/backend/services/game/wallet.h"
#include "game/backend/session/logger_service.h"
#include "game/backend/session/profile_service.h"
#include "game/backend/session/progress_service.h"
#include "game/backend/session/session_host.h"
#include "game/backend/session/tarvo_api.h"
#include "game/backend/session/user_tag_service.h"
#include "game/libs/logging/tarvo_logger.h"
#include "platform/services/backend/local_backend.h"
#include "platform/services/provider_tokens.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct FakeFetcher : IAttributionFetcher {
  explicit FakeFetcher(bool adIdsAllowed) : adIdsAllowed(adIdsAllowed) {}
  bool AreAdIdsAllowed() override { return adIdsAllowed; }
  Task<Text> GetAdjustIdAsync() override { co_return "device"; }
  // The ad- prefix marks the values that need consent; a test searches the requests for it, so the
  // other answers must not begin that way.
  Task<Text> GetAdjustIdfvAsync() override { co_return "ad-idfv"; }
  Task<Text> GetVendorIdAsync() override { co_return "ad-vendor"; }
  Text GetNetworkInfo() override { return "Organic"; }
  Text GetCampaignInfo() override { return {}; }
  Text GetChannelInfo() override { return {}; }
  // Not a GUID, so that the log reports offerId=invalid.
  Text GetOfferIdInfo() override { return "no GUID"; }
  bool adIdsAllowed;
};

struct Host : ISessionHost {
  explicit Host(std::string gameId) : gameId(std::move(gameId)) {}
  std::optional<std::string> GameId() override { return gameId; }
  std::string gameId;
};

struct InProcess : ILocalBackend {
  std::string Address() override { return backend.Address(); }
  // The same file for each instance, which is what lets an account carry over to the next launch.
  platform::services::LocalBackend backend{DataPath("backend.db")};
};

class SessionTest : public EngineTest {
 protected:
  void Start(bool adIdsAllowed = true) {
    TarvoLogger::SetLevel(TarvoLogger::LogLevel::Info);
    // Init refuses to run without a host that gives a game id, so this comes first.
    Wire<ISessionHost, Host>(kGame);
    TarvoApi::Init(std::make_shared<FakeFetcher>(adIdsAllowed));
    StepUntil(TarvoApi::IsInitialized);
    Step(2);
  }

  // A run of the game on the local backend. Gives the user's id.
  Guid Launch() {
    Restart();
    // Clearing the log makes Logged speak of this launch alone. The backend is wired before Start,
    // because initialisation already signs in on it.
    ClearLog();
    Wire<ILocalBackend, InProcess>();
    Start();
    return ApiUtil::Authentication()->User().id;
  }

  // A registered device that talks to the recording server.
  void StartOnRecorder(bool adIdsAllowed) {
    // Both the address and the first reply have to be in place before Start, whose first request
    // is the registration.
    LoadConfigText(R"({"backend": {"address": ")" + server.Address() + R"("}})");
    server.Reply(200, R"({"user": {"username": "me"}, "token": {"access_token": "T"}})");
    Start(adIdsAllowed);
  }

  RawServer server;
  Owner listener;
};

TEST_F(SessionTest, KeepsItsAccountAndDataAcrossRuns) {
  std::vector<std::string> order;
  listener.On(TarvoApi::ServicesCreated, [&] { order.push_back("services"); });
  listener.On(TarvoApi::OnInitialized, [&] { order.push_back("initialized"); });
  const Guid user = Launch();
  // Subscribed after sign-in, then raised by hand: over both steps the listener runs exactly once.
  listener.On(TarvoApi::AuthenticationService().Authenticated, [&] { order.push_back("late"); });
  TarvoApi::AuthenticationService().OnAuthenticated();
  EXPECT_THAT(order, ElementsAre("services", "initialized", "late"));
  EXPECT_TRUE(Logged("name=registration adIds=included") &&
              Logged("User authenticated successfully."));

  auto& profiles = TarvoApi::ProfileService();
  EXPECT_EQ(profiles.profile.value().displayName, "");
  profiles.profile->displayName = "Zibbo";
  Await(profiles.UpdateProfile());
  Await(TarvoApi::UserTagService().UpdateUserTag("first", "Acme"));
  // Without a company the earlier one is kept.
  Await(TarvoApi::UserTagService().UpdateUserTag("second"));
  EXPECT_EQ(TarvoApi::UserTagService().Company(), "Acme");
  Await(ApiUtil::WalletApi().UpdateDataAsync(Json::Object({{"a/b", 7}})));

  EXPECT_EQ(Launch(), user);
  EXPECT_TRUE(Logged("name=registration skipped reason=user_exists"));
  EXPECT_EQ(TarvoApi::ProfileService().profile.value().displayName, "Zibbo");
  EXPECT_EQ(TarvoApi::UserTagService().Tag() + TarvoApi::UserTagService().Company(), "secondAcme");
  EXPECT_EQ(Await(ApiUtil::WalletApi().GetValueAsync("a/b")), 7);
}

TEST_F(SessionTest, OutlivesItsTokens) {
  constexpr double kYear = 366 * 86400.0;
  const Guid user = Launch();
  // After one year the access token has expired but can still be refreshed.
  Time::ShiftUtc(kYear);
  EXPECT_EQ(Launch(), user);
  EXPECT_TRUE(Logged("Access Token expired, refreshing...") && !Logged("Failed to refresh"));
  // Eleven years more and refreshing fails as well, yet the launch ends with the same user and a
  // loaded profile.
  Time::ShiftUtc(11 * kYear);
  EXPECT_EQ(Launch(), user);
  EXPECT_TRUE(Logged("Failed to refresh tokens") && TarvoApi::ProfileService().profile);
}

TEST_F(SessionTest, LinksOnAWorkerAndStartsAfreshWhenAsked) {
  const Guid user = Launch();
  const auto account = ApiUtil::Authentication();
  const auth_api::SocialLoginRequest request{
      SocialProvider::GOOGLE, platform::services::IssueProviderToken("GOOGLE", {"t", "T", ""})};
  EXPECT_EQ(Await(RunOnWorker([=] { return account->LinkSocialUser(request); })).id, user);
  EXPECT_TRUE(Await(RunOnWorker([=] { return account->isUserLinked(request); })));

  // The key asks the next launch for a new registration and is removed in the process.
  Settings::SetString(AuthService::kFreshAccountKey, "1");
  Settings::Flush();
  Launch();
  EXPECT_TRUE(Logged("name=registration adIds=included"));
  EXPECT_FALSE(Settings::Has(AuthService::kFreshAccountKey));
}

TEST_F(SessionTest, LocalBackendAnswersTheQaOperations) {
  Launch();
  const auto qa = ApiUtil::TestObservabilityApi();
  const Text session = Await(ApiUtil::SessionApi().CreateAsync(game_api::SessionCreateRequest()));
  EXPECT_TRUE(Guid::Parse(*session));
  const std::vector<game_api::TestLogRequest> logs{{.id = "1"}, {.id = "1"}, {.id = "2"}};
  // Both refusals must be checked before PairAsync, which lifts them. The refused batch leaves no
  // trace: sent again later, its ids 1, 1, 2 count as 2 accepted and 1 duplicate.
  EXPECT_THAT(ErrorOf([&] { Await(qa.LogsAsync(logs)); }), HasSubstr("403"));
  EXPECT_THAT(ErrorOf([&] { Await(qa.StatusAsync("device")); }), HasSubstr("404"));

  EXPECT_TRUE(
      Await(qa.PairAsync(game_api::PairDeviceRequest{"code", "device", "desk"}))->loggingEnabled);
  EXPECT_EQ(Await(qa.StatusAsync("device"))->deviceAlias, "desk");
  const auto ingested = Await(qa.LogsAsync(logs));
  EXPECT_EQ(std::pair(ingested->accepted, ingested->duplicates), std::pair(2, 1));
  // The second map has two keys, which gives keyCount 2; a is equal in both maps, so b alone
  // counts as changed.
  const auto snapshot = Await(qa.RemoteConfigAsync(game_api::RemoteConfigSnapshotRequest{
      session, "f", {}, Json::Object({{"a", 1}}), Json::Object({{"a", 1}, {"b", 2}})}));
  EXPECT_EQ(std::tuple(snapshot->keyCount, snapshot->changedCount, snapshot->sessionFound),
            std::tuple(2, 1, true));
}

TEST_F(SessionTest, GoesOnWithoutAServer) {
  Start();
  // Services exist without a sign-in; the progress call below then logs a refusal instead of
  // throwing.
  EXPECT_TRUE(TarvoApi::IsServicesCreated());
  EXPECT_FALSE(TarvoApi::AuthenticationService().IsAuthenticated());
  EXPECT_FALSE(Logged("User authenticated successfully."));
  TarvoApi::ProgressService().SendLevelCompleteEventAsync(3);
  EXPECT_TRUE(Logged("Cannot run SendLevelCompleteEventAsync. Authentication is not completed."));
}

TEST_F(SessionTest, RefusesToStartWithoutItsInputs) {
  const auto fetcher = std::make_shared<FakeFetcher>(true);
  // No host is wired yet, hence a different error than for the blank game id next.
  EXPECT_THROW(TarvoApi::Init(fetcher), InvalidOperationError);
  Wire<ISessionHost, Host>(" ");
  EXPECT_THROW(TarvoApi::Init(fetcher), ArgumentError);
  Start();
  EXPECT_THROW(TarvoApi::Init(nullptr), ArgumentError);
  // A further Init after a successful start does not replace the fetcher.
  TarvoApi::Init(fetcher);
  EXPECT_NE(TarvoApi::AttributionFetcher(), fetcher);
}

TEST_F(SessionTest, SendsNoAdIdsWithoutConsent) {
  StartOnRecorder(false);
  // Meant for the progress post. Awaiting that post does not throw; the failure shows in the log.
  server.Reply(503, "busy");
  Await(TarvoApi::ProgressService().SendDataAsync(11, ProgressService::LevelType::TYPE2));
  EXPECT_THAT(server.Requests(), testing::Each(Not(HasSubstr("\"ad-"))));
  EXPECT_EQ(server.RequestLines().back(), "POST /v2/progress/without-ad-ids");
  EXPECT_THAT(
      server.Requests().back(),
      HasSubstr(
          R"({"levelType":"TYPE_2","platform":"ANDROID","level":11,"network":"Organic","deviceId":"device")"));
  EXPECT_TRUE(Logged("adIds=excluded offerId=invalid") &&
              Logged("ProgressLogException : 503 - busy"));
}

TEST_F(SessionTest, TagIsReportedSavedOnlyOnceItIs) {
  StartOnRecorder(true);
  EXPECT_THAT(server.Requests()[0], HasSubstr(R"("vendorAdId":"ad-vendor","idfv":"ad-idfv")"));
  server.Reply(500, "down");
  TarvoApi::LoggerService().SetUserTag("lost");
  // The 500 answers one request, so "lost" must be finished before "kept" is sent, or the wrong
  // tag could fail.
  Step(2);
  TarvoApi::LoggerService().SetUserTag("kept");
  EXPECT_FALSE(Logged("User Tag Saved"));
  Step(2);
  EXPECT_TRUE(Logged("could not be saved : lost") && Logged("User Tag Saved : kept"));
}

TEST_F(SessionTest, ProfilerUploadStopsAtTheFirstTrouble) {
  StartOnRecorder(true);
  std::vector<bool> outcomes;
  const auto upload = [&](std::vector<std::optional<PerformanceLogFile>> captures) {
    const size_t before = server.Requests().size();
    Await(TarvoApi::LoggerService().SendProfilerRecorderDataToServerAsync(
        captures, [&](bool sent) { outcomes.push_back(sent); }));
    return server.Requests().size() - before;
  };
  const PerformanceLogFile capture{.deviceRam = 8};
  EXPECT_EQ(upload({capture, capture}), 2);
  // The empty capture ends the run after one request, and the one behind it is not sent.
  EXPECT_EQ(upload({capture, std::nullopt, capture}), 1);
  server.Reply(500);
  EXPECT_EQ(upload({capture, capture}), 1);
  // Three uploads give two outcomes: the full run reports true, and of the two that stopped one
  // reports nothing.
  EXPECT_THAT(outcomes, ElementsAre(true, false));
}

}  // namespace
}  // namespace pondero::backend
