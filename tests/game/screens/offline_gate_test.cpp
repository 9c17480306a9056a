/*
 * Exercises the gate that blocks play without a connection, from the parsing of its settings to
 * the popup the player sees. The fixture hands the gate and the monitor callbacks that read its
 * own fields, so a test steers the level, the exemption, the reachability and a request's answer
 * by assigning to a field and letting time run. The monitor judges the connection, the gate
 * decides on the block, and the presenter shows or hides the popup. The back-off test leaves the
 * gate aside and ticks the monitor by hand.
 */
#include "game/screens/offline/internet_check_runner.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "game/screens/offline/presenters.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {
namespace {

// Values out of range are pulled to a usable one and not rejected: a limit of -5 becomes 0, and
// intervals of 0 and 1 second both become 3.
TEST_F(ScreenTest, InternetCheckSettingsAreMadeSound) {
  const InternetCheckConfig config = InternetCheckConfigParser::Parse(
      R"({"enabled": true, "offline_level_limit": -5, "check_interval_seconds": 0,
          "url_verify_interval_seconds": 1, "request_timeout_seconds": 0, "verify_with_url": true,
          "verification_url": "ftp://example.com"})");
  EXPECT_TRUE(config.enabled);
  EXPECT_EQ(config.offlineLevelLimit, 0);
  EXPECT_EQ(config.checkIntervalSeconds, 3);
  EXPECT_EQ(config.urlVerifyIntervalSeconds, 3);
  EXPECT_EQ(config.requestTimeoutSeconds, 10);
  // A junk address switches the request off, and the default is this machine's own service.
  EXPECT_FALSE(config.verifyWithUrl);
  EXPECT_EQ(config.verificationUrl, "");
  EXPECT_TRUE(config.VerificationAddress().starts_with("http://127.0.0.1:"))
      << config.VerificationAddress();
  const InternetCheckConfig set = InternetCheckConfigParser::Parse(
      R"({"enabled": true, "verify_with_url": true, "verification_url": "https://example.org/x"})");
  EXPECT_TRUE(set.verifyWithUrl);
  EXPECT_EQ(set.VerificationAddress(), "https://example.org/x");
  for (const char* text : {"", "null", "{}", "{broken"})
    EXPECT_FALSE(InternetCheckConfigParser::Parse(text).enabled) << text;
  for (const char* url : {"", "example.com", "https://", "http:///path"})
    EXPECT_FALSE(InternetCheckConfig::IsUsableUrl(url)) << url;
}

struct Probe : IInternetProbe {
  explicit Probe(const std::optional<bool>& answer) : answer(answer) {}
  bool IsDone() const override { return answer.has_value(); }
  bool IsSuccess() const override { return *answer; }
  void Abort() override {}
  // A reference to the fixture's answer, so a request already under way finishes when the test
  // assigns it. IsSuccess dereferences it and may be asked only once IsDone is true.
  const std::optional<bool>& answer;
};

class OfflineGateTest : public ScreenTest {
 protected:
  OfflineGateTest() {
    popup = StartWith<NoInternetConnectionPopup>("no_internet");
    monitor.ReachabilityProbe = [this] { return isReachable; };
    monitor.ProbeFactory = [this](const std::string&, int) {
      requestTimes.push_back(now);
      return std::make_unique<Probe>(answer);
    };
    gate.Init({.Config = [this] { return config; },
               .ReachedLevelNo = [this] { return reachedLevelNo; },
               .IsExempt = [this] { return isExempt; },
               .Presenter = presenter});
  }

  // Level 10 brings no block and level 11 does. The wait gives the running checks time to find the
  // connection missing.
  void Arm() {
    reachedLevelNo = 11;
    gate.Reevaluate();
    Advance(3.5);
  }

  InternetCheckConfig config{.enabled = true};
  int reachedLevelNo = 10, now = 0;
  bool isReachable = false, isExempt = false;
  std::optional<bool> answer;
  std::vector<int> requestTimes;
  InternetConnectionMonitor& monitor = Global<InternetConnectionMonitor>();
  InternetGate& gate = Global<InternetGate>();
  std::shared_ptr<NoInternetPopupPresenter> presenter =
      std::make_shared<NoInternetPopupPresenter>();
  Ref<NoInternetConnectionPopup> popup;
};

TEST_F(OfflineGateTest, BlocksPastTheLimitUntilTheConnectionIsBack) {
  Advance(4);
  EXPECT_FALSE(popup->IsVisible());
  Arm();
  EXPECT_TRUE(presenter->IsShowing());

  reachedLevelNo = 1;
  Advance(3.5);
  EXPECT_TRUE(presenter->IsShowing()) << "an armed gate does not ask for the level again";

  isReachable = true;
  Click(popup->gotItButton);
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(OfflineGateTest, AnExemptionLiftsTheBlockAndStopsTheChecks) {
  Arm();
  isExempt = true;
  Advance(3.5);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FALSE(InternetCheckRunner::IsRunning());
}

// The notice borrows the popup that the block was using. Answering it closes the popup, yet the
// gate is still armed and blocks again within the next 3 seconds.
TEST_F(OfflineGateTest, ANoticeThatReplacesTheBlockDoesNotEndIt) {
  Arm();
  bool isAnswered = false;
  Await(NoInternetConnectionPopup::InitializeAndShowAsync("No level", [&] { isAnswered = true; }));
  Strike(Key::Escape);
  Advance(0.5);
  EXPECT_TRUE(isAnswered);
  EXPECT_FALSE(popup->IsVisible());
  Advance(3);
  EXPECT_TRUE(presenter->IsShowing());
}

TEST_F(OfflineGateTest, AHideDuringTheShowWins) {
  presenter->ShowBlocking({});
  presenter->Hide();
  Advance(1);
  EXPECT_FALSE(popup->IsVisible());
}

// With no answer set the request stays pending. The click waits for that one and sends no second,
// hence a single entry in requestTimes. Even a failed answer frees the button.
TEST_F(OfflineGateTest, TheButtonIsBusyUntilThePendingRequestReturns) {
  config.verifyWithUrl = true;
  Arm();
  isReachable = true;
  Advance(3);
  Click(popup->gotItButton);
  Advance(1);
  EXPECT_TRUE(popup->gotItButton->busySpinner->IsActiveSelf());
  EXPECT_EQ(requestTimes.size(), 1u);

  answer = false;
  Step(1);
  EXPECT_FALSE(popup->gotItButton->busySpinner->IsActiveSelf());
}

TEST_F(OfflineGateTest, FailingRequestsBackOff) {
  isReachable = true;
  answer = false;
  monitor.TimeProvider = [this] { return now; };
  monitor.Configure({.verifyWithUrl = true});
  for (; now <= 105; now += 3) {
    monitor.Tick();
    monitor.PumpPendingProbe();
  }
  // The gaps are 3, 6, 12, 24, 30 and 30: each failure doubles the wait until the next doubling,
  // 48, is cut to 30.
  EXPECT_EQ(requestTimes, (std::vector{0, 3, 9, 21, 45, 75, 105}));
}

}  // namespace
}  // namespace pondero
