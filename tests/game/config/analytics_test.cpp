/*
 * Checks how game events reach the wired platform::IAnalytics, by comparing names and parameters
 * as text. FirebaseEventManager queues what is sent before InitAsync, while the
 * TarvoFirebaseService facade drops what is logged before InitializeAsync. Player supplies the
 * consent answer that the facade and the local log obey. The last test covers the size limit of
 * LineLog by itself.
 */
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/scene/application.h"
#include "game/config/sdk/analytics_events.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "platform/local/local_analytics.h"
#include "tests/game/config/recorded_analytics.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using AnalyticsTest = EngineTest;

// Has no answer until Answer is called. It keeps one listener, and Answer needs one to be
// subscribed already, because calling an empty std::function throws.
struct Player : IAnalyticsConsentSource {
  std::optional<AnalyticsConsent> Current() const override { return consent; }
  bool IsDoNotSell() const override { return true; }
  void SubscribeToChanges(std::function<void()> listener) override { onChanged = listener; }

  void Answer(bool allowed) {
    consent = {allowed, allowed, allowed, allowed};
    onChanged();
  }

  std::optional<AnalyticsConsent> consent;
  std::function<void()> onChanged;
};

std::vector<std::string> WrittenEvents() {
  std::vector<std::string> names;
  for (const std::string& line :
       Split(TryReadFile(DataPath("analytics.jsonl")).value_or(""), '\n')) {
    if (!line.empty()) names.push_back(Json::Parse(line)["event"].Text());
  }
  return names;
}

// Start already opens the queue, so c_first leaves at once and c_second waits for a frame. c_late
// is sent before Step and goes straight through, which puts it ahead of c_second.
TEST_F(AnalyticsTest, EarlyEventsWaitWithTheirParametersAndLeaveOneAFrame) {
  FirebaseEventManager::SendEvent("c_first", {{"n", 1}, {"share", 2.0}, {"won", true}});
  FirebaseEventManager::SendEvent("c_second", platform::AnalyticsParameters{{"source", "shop"}});
  const auto& events = RecordedAnalytics::Start().events;
  FirebaseEventManager::InitAsync();
  FirebaseEventManager::SendEvent("c_late");
  FirebaseEventManager::SendEvent("");
  Step();
  EXPECT_THAT(events, ElementsAre(R"(c_first {"n":1,"share":2.0,"won":"true"})", "c_late {}",
                                  R"(c_second {"source":"shop"})"));
}

TEST_F(AnalyticsTest, QuittingSendsWhatStillWaits) {
  for (const char* name : {"c_first", "c_second", "c_third"}) FirebaseEventManager::SendEvent(name);
  const auto& events = RecordedAnalytics::Start().events;
  // No frame has passed since Start, so the quit itself has to flush the queue, in sending order.
  Application::AnnounceQuit();
  EXPECT_THAT(events, ElementsAre("c_first {}", "c_second {}", "c_third {}"));
}

TEST_F(AnalyticsTest, TheFacadeDropsEarlyEventsAndHonoursDoNotSell) {
  struct Suite : RecordedAnalytics {
    void SetConsent(const platform::ConsentMode& given) override { mode = given; }
    platform::ConsentMode mode;
  };
  Suite& suite = Wire<platform::IAnalytics, Suite>();
  Player& player = Wire<IAnalyticsConsentSource, Player>();
  TarvoFirebaseService::LogEvent("c_early");
  Await(TarvoFirebaseService::InitializeAsync());
  TarvoFirebaseService::LogEvent(FirebaseEventKeys::c_purchase_goldspin,
                                 {{"won", true}, {"prize", nullptr}});
  EXPECT_THAT(suite.events, ElementsAre(R"(c_purchase_goldspin {"won":1,"prize":"null"})"));

  // The answer grants all four consents, yet do-not-sell keeps ad user data and personalization
  // off.
  player.Answer(true);
  EXPECT_TRUE(suite.mode.analyticsStorage && suite.mode.adStorage);
  EXPECT_FALSE(suite.mode.adUserData || suite.mode.adPersonalization);
}

TEST_F(AnalyticsTest, NothingIsWrittenWithoutConsent) {
  for (const bool allowed : {false, true}) {
    Restart();
    Wire<platform::IAnalytics, platform::LocalAnalytics>();
    Player& player = Wire<IAnalyticsConsentSource, Player>();
    Await(TarvoFirebaseService::InitializeAsync());
    // With no answer yet the event is held back and the file stays empty. A yes releases it, so
    // c_before comes ahead of c_after in the final list.
    TarvoFirebaseService::LogEvent("c_before");
    EXPECT_THAT(WrittenEvents(), ElementsAre());
    player.Answer(allowed);
    TarvoFirebaseService::LogEvent("c_after");
  }
  EXPECT_THAT(WrittenEvents(), ElementsAre("c_before", "c_after"));
}

TEST_F(AnalyticsTest, TheDeviceIsDescribedOnceAnInstall) {
  // The first run records one event and the second none, so the note that the device was described
  // must survive Restart.
  for (const size_t expected : {1, 0}) {
    const auto& events = RecordedAnalytics::Start().events;
    AnalyticsEvents::Instance();
    Await(TarvoFirebaseService::InitializeAsync());
    EXPECT_EQ(events.size(), expected);
    Restart();
  }
}

TEST_F(AnalyticsTest, ALineLogStaysBounded) {
  // The limit is 10 bytes and "1000\n" takes 5, so a file holds two lines. 1002 pushes 1000 and
  // 1001 into lines.1, then 1004 pushes 1002 and 1003 there in their place.
  platform::LineLog log(DataPath("lines"), 10);
  for (int line = 1000; line < 1005; ++line) log.Append(line);
  EXPECT_EQ(ReadFile(DataPath("lines.1")) + ReadFile(DataPath("lines")), "1002\n1003\n1004\n");
}

}  // namespace
}  // namespace pondero
