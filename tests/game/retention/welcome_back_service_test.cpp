/*
 * Tests the service that carries a welcome-back decision out. An evaluation is begun and then
 * completed as soon as the clock can be relied on and, for a linked player, the cloud copy has
 * been read; until then completing yields nothing. A gift then goes into the reward ledger, the
 * record is updated and an event is sent. The environment, the cloud and the analytics are fakes
 * steered through the fixture's fields, while the record store is the real one. The launch gate
 * and the mapping of the cloud section are tested as well.
 */
#include "game/retention/welcome_back/welcome_back_service.h"

#include "game/retention/welcome_back/welcome_back_launch_gate.h"
#include "game/retention/welcome_back/welcome_back_section_mapping.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// The half second is there on purpose: reward ids are written in whole seconds.
const DateTime kNow = DateTime::Utc(2026, 3, 1, 10, 20, 30).AddMilliseconds(500);

// Answers from public fields, so a test can change one condition between two calls. The counters
// show which side effects the service asked for.
class FakeEnvironment final : public IWelcomeBackEnvironment {
 public:
  WelcomeBackConfig config;
  bool clockTrusted = true, linked = false, holding = false;
  DateTime now = kNow;
  int level = 20;
  std::map<std::string, PendingEventReward> ledger;
  int marks = 0, stops = 0, suppressed = 0;

  WelcomeBackConfig Config() override { return config; }
  bool IsRemoteConfigFetched() override { return true; }
  bool IsClockTrusted() override { return clockTrusted; }
  DateTime UtcNow() override { return now; }
  DateTime LocalToday() override { return now.Date(); }
  bool IsGameReady() override { return true; }
  int ReachedLevel() override { return level; }
  bool IsLinked() override { return linked; }
  bool IsAuthenticated() override { return true; }
  bool IsSocialLoginBusy() override { return false; }
  bool IsSocialLoginHolding() override { return holding; }
  bool IsAdsRemoved() override { return false; }
  // No daily gift was ever claimed, so a player without a record has nothing to be measured from.
  std::optional<DateTime> LastClaimLocalDate() override { return std::nullopt; }
  bool IsNetworkReachable() override { return true; }
  // Does nothing; a test makes the clock reliable by setting the field.
  void SynchronizeClockAsync() override {}
  void MarkProgressChanged() override { ++marks; }
  void SuppressFirstPurchaseOffer() override { ++suppressed; }
  void RequestDeferredStop() override { ++stops; }
  EventRewardAddResult AddPending(const std::string& id,
                                  const List<EventRewardItem>& items) override {
    // An id already in the ledger is refused and its reward left as it was, which is how a test
    // brings about a rejected gift.
    if (ledger.contains(id)) return EventRewardAddResult::AlreadyPending;
    ledger[id] = {"welcome_back", id, items, now, false};
    return EventRewardAddResult::Added;
  }
  List<PendingEventReward> GetPendingRewards() override {
    List<PendingEventReward> all;
    for (const auto& [id, reward] : ledger) all.push_back(reward);
    return all;
  }
  bool AcknowledgeReward(const std::string& id) override { return ledger.erase(id) > 0; }
};

class FakeSink final : public IWelcomeBackAnalyticsSink {
 public:
  List<std::string> sent;
  void Send(std::string_view, EventParameters parameters) override {
    std::string line;
    // Values are dumped as JSON, so text appears in quotes and the tests have to look for it that
    // way.
    for (const auto& [name, value] : parameters) line += name + "=" + value.Dump() + " ";
    sent.push_back(line);
  }
};

class WelcomeBackServiceTest : public EngineTest {
 protected:
  std::shared_ptr<FakeEnvironment> env = std::make_shared<FakeEnvironment>();
  std::shared_ptr<PlayerPrefsWelcomeBackRecordStore> store =
      std::make_shared<PlayerPrefsWelcomeBackRecordStore>();
  // These two are declared before the reader whose callbacks use them, and the service comes last
  // because it is built from all four parts.
  std::optional<Json> cloudValue;
  bool cloudAnswers = true;
  std::shared_ptr<WelcomeBackCloudReader> cloud = std::make_shared<WelcomeBackCloudReader>(
      [this](CancellationToken) -> Task<std::optional<Json>> {
        // The value is read only after the wait, so a test can hold the reply back and still
        // choose what it will say.
        co_await WaitUntil([this] { return cloudAnswers; });
        co_return cloudValue;
      },
      [](double seconds, CancellationToken token) { return Delay(seconds, token); });
  std::shared_ptr<FakeSink> sink = std::make_shared<FakeSink>();
  WelcomeBackService service{env, store, cloud, sink};

  // Marks the migration as done too, so that the written record alone decides. Its level equals
  // the environment's, or the gift would be refused for a level won since.
  void AwayFor(double days) {
    store->Write({.LastActiveUtc = kNow.AddDays(-days), .LastActiveLevel = 20});
    store->MarkMigrationDone();
  }
  // An empty result means that the service is not ready to decide, which is not the same as a
  // decision against a gift.
  std::optional<WelcomeBackDecision> Evaluate() {
    service.BeginEvaluation();
    return service.TryComplete();
  }
};

TEST_F(WelcomeBackServiceTest, AGiftGoesIntoTheLedgerOnceAndTheRecordCountsIt) {
  AwayFor(8);
  const std::optional<WelcomeBackDecision> gift = Evaluate();
  ASSERT_TRUE(gift && gift->IsGift());
  // The id is the time of the decision in UTC, with the half second cut off.
  ASSERT_TRUE(env->ledger.contains("20260301T102030Z"));
  EXPECT_TRUE(service.HasUndeliveredGift());
  // The gift is counted when it enters the ledger, although it has not been delivered yet.
  EXPECT_EQ(store->Read()->GiftCount, 1);
  EXPECT_EQ(env->marks, 1);
  EXPECT_EQ(env->suppressed, 1);
  EXPECT_THAT(sink->sent[0], testing::HasSubstr("\"eligible\""));
  // Levels are sent as text padded to four digits, so 20 becomes 0020.
  EXPECT_THAT(sink->sent[0], testing::HasSubstr("level_no=\"0020\""));

  // The same process gives no second gift, and the activity moved on.
  env->config.MinDaysBetweenGifts = 0;
  // Nine days would earn a gift again and the interval is off, so only the rule of one gift per
  // process stands against it.
  env->now = kNow.AddDays(9);
  EXPECT_EQ(Evaluate()->Kind, WelcomeBackDecisionKind::None);
  EXPECT_EQ(env->ledger.size(), 1u);
}

TEST_F(WelcomeBackServiceTest, ARefusedGiftIsReportedAsRejectedAndNotGivenAgain) {
  AwayFor(8);
  // Takes the id this gift will get, so the ledger refuses it.
  env->ledger["20260301T102030Z"] = {};
  const std::optional<WelcomeBackDecision> decision = Evaluate();
  EXPECT_EQ(decision->Reason, WelcomeBackSkipReason::Rejected);
  EXPECT_TRUE(Logged("it is reported as rejected and not retried"));
  EXPECT_THAT(sink->sent[0], testing::HasSubstr("reason=\"rejected\""));
  // The record counts the refused gift as well, which is what keeps the next evaluation from
  // trying it again.
  EXPECT_EQ(store->Read()->GiftCount, 1);
  // Nothing was granted, so the flag for this process stays clear.
  EXPECT_FALSE(service.GiftGrantedThisProcess());
}

TEST_F(WelcomeBackServiceTest, NothingIsDecidedWithoutATrustedClockAndWonLevelsMoveTheActivity) {
  AwayFor(8);
  env->clockTrusted = false;
  EXPECT_FALSE(Evaluate());
  // Must not write while the decision is open: it would replace the activity of eight days ago,
  // and the absence would be lost.
  service.RecordActivity();
  EXPECT_EQ(store->Read()->LastActiveUtc, kNow.AddDays(-8));
  env->clockTrusted = true;
  // Completes the evaluation begun above; it need not be begun again.
  ASSERT_TRUE(service.TryComplete());
  env->now = kNow.AddHours(2);
  env->level = 21;
  // Once the decision has been made, activity is recorded again, the new level together with its
  // time.
  service.RecordActivity();
  EXPECT_EQ(store->Read()->LastActiveLevel, 21);
  EXPECT_EQ(store->Read()->LastActiveUtc, kNow.AddHours(2));
}

TEST_F(WelcomeBackServiceTest, ALinkedPlayerWaitsForTheCloudCopyAndALateReplyIsDropped) {
  AwayFor(8);
  env->linked = true;
  // Holds the reply back, so the read stays open until its time limit.
  cloudAnswers = false;
  EXPECT_FALSE(Evaluate());
  Advance(WelcomeBackCloudReader::CLOUD_READ_TIMEOUT_SECONDS + 0.1);
  EXPECT_EQ(cloud->Status(), WelcomeBackCloudReadStatus::Failed);
  EXPECT_FALSE(cloud->CanStart());
  // A failed read is not taken for an empty cloud: deciding on the local record alone could give a
  // gift that another device rules out.
  EXPECT_FALSE(service.TryComplete());
  EXPECT_TRUE(Logged("timed out after 5 s"));

  // The cloud saw the player two days ago, on another device.
  cloudValue =
      Json(fmt::format(R"({{"welcomeBackV1": {{"lastActiveUtc": "{}", "lastActiveLevel": 20}}}})",
                       kNow.AddDays(-2).ToRoundTrip()));
  cloudAnswers = true;
  Step(2);
  // The answer to the abandoned read arrives now and must not change the status.
  EXPECT_EQ(cloud->Status(), WelcomeBackCloudReadStatus::Failed);
  // Starts a new read, which may use the value the late reply was not allowed to deliver.
  service.RetryStalledReadiness();
  Step(2);
  const std::optional<WelcomeBackDecision> decision = service.TryComplete();
  ASSERT_TRUE(decision);
  // Two days away by the cloud copy outweighs eight by the local record, so there is no gift.
  EXPECT_EQ(decision->Kind, WelcomeBackDecisionKind::None);
}

TEST_F(WelcomeBackServiceTest, TheLaunchGateWaitsThreeSecondsAtMost) {
  // Builds a new gate for each run. It measures in unscaled time, so a changed game speed would
  // not alter the wait.
  const auto run = [&] {
    WelcomeBackLaunchGate gate(
        &service, Time::Unscaled, [] { return NextFrame(); }, [] { return true; });
    return Await(gate.RunAsync());
  };
  LaunchGateResult result = run();
  EXPECT_FALSE(result.skipOffer || result.waited);  // Not a candidate: no record, no migration.

  AwayFor(8);
  // The player may be due a gift, but without a reliable clock nothing can be decided, so the gate
  // has a reason to wait.
  env->clockTrusted = false;
  const double start = Time::Unscaled();
  result = run();
  // The gate gives up at its limit but still holds the offer back, because a gift may yet follow.
  EXPECT_TRUE(result.skipOffer && result.waited);
  EXPECT_NEAR(Time::Unscaled() - start, 3, 0.1);

  env->clockTrusted = true;
  ASSERT_TRUE(service.TryComplete()->IsGift());
  // The decision is already there, so the offer is skipped without any wait.
  result = run();
  EXPECT_TRUE(result.skipOffer);
  EXPECT_FALSE(result.waited);
}

TEST(WelcomeBackCloudTest, TheSectionIsReadFromAQuotedDocumentAndRestoredWithTheDevicesGift) {
  // The document arrives as a JSON string that itself holds JSON, with blanks around it, and has
  // to be unwrapped first. The unreadable gift time costs only that one field.
  const auto [status, record] = WelcomeBackCloudReader::Parse(Json(
      R"(  "{\"welcomeBackV1\":{\"lastActiveUtc\":\"2026-05-01T00:00:00Z\",\"lastGiftUtc\":\"soon\",\"giftCount\":2}}"  )"));
  EXPECT_EQ(status, WelcomeBackCloudReadStatus::Found);
  EXPECT_FALSE(record->LastGiftUtc);
  // A null section means that nothing is stored, while a section whose activity time cannot be
  // read is a failure. The two are kept apart because only a failure calls for another read.
  EXPECT_EQ(WelcomeBackCloudReader::Parse(Json::Parse(R"({"welcomeBackV1": null})")).first,
            WelcomeBackCloudReadStatus::None);
  EXPECT_EQ(
      WelcomeBackCloudReader::Parse(Json::Parse(R"({"welcomeBackV1": {"lastActiveUtc": "x"}})"))
          .first,
      WelcomeBackCloudReadStatus::Failed);

  // The device has the later activity and the only known gift; the cloud section below has the
  // level.
  const WelcomeBackRecord device{.LastActiveUtc = DateTime::Utc(2026, 5, 10),
                                 .LastGiftUtc = DateTime::Utc(2026, 5, 10),
                                 .LastGiftTier = 2,
                                 .GiftCount = 3,
                                 .LastGiftDaysAway = 31,
                                 .LastGiftSource = "local"};
  const DateTime now = DateTime::Utc(2026, 5, 11);
  const auto restored = WelcomeBackSectionMapping::Restore(
      device,
      WelcomeBackSection{
          .lastActiveUtc = "2026-05-01T00:00:00Z", .lastActiveLevel = 40, .giftCount = 2},
      now);
  // Restoring merges and does not overwrite: 10 May is later than the cloud's 1 May, the count
  // stays at 3 against 2, and only the level comes from the section.
  EXPECT_EQ(restored->LastActiveUtc, DateTime::Utc(2026, 5, 10));
  EXPECT_EQ(restored->LastGiftTier, 2);
  EXPECT_EQ(restored->GiftCount, 3);
  EXPECT_EQ(restored->LastActiveLevel, 40);
  EXPECT_EQ(restored->LastGiftSource, "local");
  // The mark is the time of the restore, not one taken from either side.
  EXPECT_EQ(restored->LastCloudMarkUtc, now);
  // A section without an activity time yields no record at all, even though the device has one.
  EXPECT_FALSE(WelcomeBackSectionMapping::Restore(device, WelcomeBackSection{}, now));
}

}  // namespace
}  // namespace pondero
