/*
 * Drives the flow coordinator over the real local service and checks the screen it asks for, the
 * analytics lines it sends and the bulbs it grants. Small recording doubles take the place of the
 * sink, the counters, the level starter and the reward grants. A call goes from the coordinator to
 * the service, and the snapshot that results decides both the action and the event. The analytics
 * state is shared storage, which is how a level start recorded by one analytics object is found by
 * another. The icon and flow stop tests read rules that work on snapshots.
 */
#include "game/quest/flow/entry_gate.h"
#include "game/quest/flow/flow_coordinator.h"
#include "game/quest/flow/flow_stop_steps.h"
#include "tests/game/quest/quest_fixture.h"

namespace pondero {
namespace {

using Action = ZibboQuestFlowAction;
using State = ZibboQuestEventState;

// Keeps what it was asked to send, in order.
class RecordingSink final : public IZibboQuestAnalyticsEventSink {
 public:
  // Flattens an event to "name key=value key=value", keeping the parameter order, so that one
  // string comparison checks names, values and order together.
  void Send(const std::string& name, const EventParameters& parameters) override {
    std::string line = name;
    for (const auto& parameter : parameters)
      line += " " + parameter.name + "=" + parameter.value.Text();
    sent.push_back(line);
  }
  std::vector<std::string> sent;
};

class Counters final : public IZibboQuestAnalyticsCounterProvider {
 public:
  // Tests change these between calls to play out spending during a level.
  int bulbsSpent = 0, purchases = 0, bulbs = 500;
  int CurrentLevelBulbsSpent() override { return bulbsSpent; }
  int ConfirmedPurchaseCount() override { return purchases; }
  int TotalBulbs() override { return bulbs; }
};

class FixedLevel final : public IZibboQuestAnalyticsLevelContextProvider {
 public:
  // Says level 12 at all times, so a line with another level number shows that it was taken from
  // the recorded level start.
  ZibboQuestAnalyticsLevelContext GetCurrentLevelContext() override { return {12, "main_12"}; }
};

class Starter final : public IZibboQuestCoreLevelStarter {
 public:
  // Counts the calls, which tells a refused start from one that went through.
  int starts = 0;
  Task<> StartCoreLevelAsync(CancellationToken) override {
    starts++;
    return {};
  }
};

class Grants final : public IZibboQuestRewardGrantService {
 public:
  // Adds up the bulbs and counts acknowledgements apart, so a second payment shows even when the
  // claim itself reports success.
  int granted = 0, acknowledged = 0;
  Task<> GrantBulbsAsync(int bulbs, std::string, CancellationToken) override {
    granted += bulbs;
    return {};
  }
  Task<> AcknowledgeAsync(std::string, CancellationToken) override {
    acknowledged++;
    return {};
  }
};

class QuestFlowTest : public QuestServiceTest {
 protected:
  // The aliasing constructor with an empty owner gives a pointer that owns nothing, because the
  // service is a member of the base fixture and must not be deleted through it. The base outlives
  // the members declared here, so the pointer stays valid for them.
  std::shared_ptr<LocalZibboQuestEventService> shared{
      std::shared_ptr<LocalZibboQuestEventService>(), &service};
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  std::shared_ptr<Counters> counters = std::make_shared<Counters>();
  std::shared_ptr<InMemoryZibboQuestAnalyticsStateStorage> analyticsState =
      std::make_shared<InMemoryZibboQuestAnalyticsStateStorage>();
  std::shared_ptr<Starter> starter = std::make_shared<Starter>();
  std::shared_ptr<Grants> grants = std::make_shared<Grants>();
  // Must stay below the members it is built from, since members are initialised in the order of
  // declaration.
  ZibboQuestFlowCoordinator coordinator{
      shared, starter, std::make_shared<ZibboQuestRewardClaimCoordinator>(shared, grants),
      std::make_shared<ZibboQuestAnalytics>(sink, analyticsState, counters,
                                            std::make_shared<FixedLevel>())};

  ZibboQuestFlowDecision Begin() {
    return Await(coordinator.BeginOrResumeFromEntryAsync("icon", {}));
  }
  ZibboQuestFlowDecision Win() { return Await(coordinator.SubmitCoreLevelSuccessAsync({})); }
  // Uses an analytics object of its own over the same sink and state, so the coordinator's
  // analytics can find the level when it is won.
  void LevelStarts(int levelNo) {
    // As the level hooks do when a quest level begins.
    Await(ZibboQuestAnalytics(sink, analyticsState, counters, std::make_shared<FixedLevel>())
              .RecordLevelStartedAsync(Snapshot(), levelNo, fmt::format("main_{}", levelNo), {}));
  }
};

TEST_F(QuestFlowTest, ARunReportsEachEventOnceWithItsParametersInOrder) {
  const auto begun = Begin();
  EXPECT_EQ(begun.Action, Action::ShowBoard);
  const int winners = begun.Snapshot->SelectedWinnerCount;
  Begin();  // Resumed: no second start.
  int wins = 0;
  // The signal belongs to the class and not to this coordinator, so it counts wins announced by
  // any coordinator while the subscription lasts.
  Subscription won = ZibboQuestFlowCoordinator::OnRunWon().Subscribe([&] { wins++; });
  LevelStarts(11);
  // Set after the level start, so the 30 bulbs and one purchase fall within that level and appear
  // in its complete event.
  counters->bulbsSpent = 30;
  counters->purchases = 1;
  Win();
  EXPECT_EQ(wins, 0);  // Only the top step wins the run.
  for (int step = 2; step <= 7; ++step) Win();
  const std::string start = fmt::format(
      "c_zibbo_quest_start winner_count={} total_bulbs=500 level_no=0012 level_id=main_12 "
      "source=icon",
      winners);
  // One start, one level start, seven level completes and one quest complete make 10. ASSERT stops
  // the test here, before a shorter list is indexed.
  ASSERT_EQ(sink->sent.size(), 10u);
  EXPECT_EQ(sink->sent[0], start);
  EXPECT_EQ(sink->sent[1],
            "c_zibbo_quest_level_start tower_step=step_01 level_no=0011 level_id=main_11");
  EXPECT_EQ(sink->sent[2],
            "c_zibbo_quest_level_complete tower_step=step_01 bulbs_spent=30 iap_count=1 "
            "level_no=0011 level_id=main_11");
  // A win without a level start behind it still reports, with what is known.
  EXPECT_EQ(sink->sent[3],
            "c_zibbo_quest_level_complete tower_step=step_02 bulbs_spent=0 iap_count=0 "
            "level_no=0000 level_id=unknown");
  // The totals equal the first level's figures because the six later wins have no recorded level
  // start and add 0. The duration is 0 because the clock never moves.
  EXPECT_EQ(sink->sent[9], fmt::format("c_zibbo_quest_complete winner_count={} duration_seconds=0 "
                                       "bulbs_spent_total=30 iap_count_total=1",
                                       winners));
  EXPECT_EQ(wins, 1);

  const auto claimed = Await(coordinator.ClaimRewardAsync({}));
  // The bulbs handed to the grant service must equal what the claim reports; the check is repeated
  // after the second claim to show that nothing was added.
  EXPECT_EQ(grants->granted, claimed.GrantedBulbs);
  EXPECT_EQ(grants->acknowledged, 1);
  EXPECT_EQ(wins, 1);  // Announced already in this process.
  EXPECT_TRUE(Await(coordinator.ClaimRewardAsync({})).WasAlreadyClaimed);
  EXPECT_EQ(grants->granted, claimed.GrantedBulbs);
}

TEST_F(QuestFlowTest, LossesReportTheirReason) {
  Begin();
  Win();
  Await(coordinator.SubmitContinueUsedAsync({}));  // The run goes on, and nothing is lost.
  EXPECT_EQ(Snapshot()->EntryState, State::Active);
  // The half second shows the rounding: 90.5 seconds are reported as 90.
  clock->now = clock->now.AddSeconds(90.5);
  const auto lost = Await(coordinator.SubmitIntentionalQuitWithoutContinueAsync({}));
  EXPECT_EQ(lost.Action, Action::ShowCooldown);
  EXPECT_EQ(sink->sent.back(),
            "c_zibbo_quest_fail reason=back_quit tower_step=step_02 bulbs_spent=0 iap_count=0 "
            "level_no=0000 "
            "level_id=unknown duration_seconds=90");
  Await(coordinator.EvaluateEntryAsync(
      {}));  // The catch-up of a fail already reported sends nothing.
  // Counts the fail lines in the whole history, so a duplicate would be found wherever it was
  // sent.
  EXPECT_EQ(
      std::ranges::count_if(
          sink->sent, [](const auto& line) { return line.starts_with("c_zibbo_quest_fail"); }),
      1);

  // One minute past the 30-minute cooldown, so Begin starts a new run.
  clock->now = clock->now.AddMinutes(31);
  Begin();
  // 1450 minutes is 10 past the lifetime of 1440. The reason must then be the expiry, although the
  // call reports a lost level.
  clock->now = clock->now.AddMinutes(1450);  // The run has just expired when its level is lost.
  Await(coordinator.SubmitCoreLevelFailWithoutContinueAsync({}));
  EXPECT_TRUE(sink->sent.back().starts_with("c_zibbo_quest_fail reason=expired"));
}

TEST_F(QuestFlowTest, WaitingStatesTellHowLong) {
  Begin();
  Await(coordinator.SubmitCoreLevelFailWithoutContinueAsync({}));
  ZibboQuestAnalytics analytics(sink, analyticsState, counters, std::make_shared<FixedLevel>());
  Await(analytics.RecordUnavailableAsync(Snapshot(), {}));
  // The clock has not moved since the fail, so the full 30 minutes remain: 30 * 60 = 1800.
  EXPECT_EQ(sink->sent.back(),
            "c_zibbo_quest_unavailable reason=fail_cooldown seconds_remaining=1800");
  // Leaves 0.2 seconds of the cooldown. The wait is rounded up to 1, so a state that is still
  // closed does not report 0 seconds; run durations are rounded down instead.
  clock->now = clock->now.AddMinutes(30).AddSeconds(-0.2);
  Await(analytics.RecordUnavailableAsync(Snapshot(), {}));
  EXPECT_EQ(sink->sent.back(),
            "c_zibbo_quest_unavailable reason=fail_cooldown seconds_remaining=1");
}

TEST_F(QuestFlowTest, ALevelStartsOnlyForAnActiveRun) {
  // With no run the answer is the start screen, and the starter is not called.
  EXPECT_EQ(Await(coordinator.StartCoreLevelIfActiveAsync({})).Action, Action::ShowStart);
  EXPECT_EQ(starter->starts, 0);
  Begin();
  EXPECT_EQ(Await(coordinator.StartCoreLevelIfActiveAsync({})).Action, Action::StartCoreLevel);
  EXPECT_EQ(starter->starts, 1);

  const std::string runId = Snapshot()->RunId;
  // The run id guards against a stale report: a fail flow left over from another run must not end
  // this one, so the board is shown and the run stays active.
  EXPECT_EQ(Await(coordinator.SubmitAbandonedFailFlowAsync("another", {})).Action,
            Action::ShowBoard);
  EXPECT_EQ(Await(coordinator.SubmitAbandonedFailFlowAsync(runId, {})).Action,
            Action::ShowCooldown);
  EXPECT_TRUE(sink->sent.back().starts_with("c_zibbo_quest_fail reason=app_closed_in_fail"));
}

TEST_F(QuestFlowTest, TheIconFollowsTheStateAndTheGate) {
  const ZibboQuestEntryGateState locked{true, false, 8, 5, 11};
  const ZibboQuestEntryGateState open{true, true, 11, 11, 11};
  const ZibboQuestEntryGateState hidden{};
  // Kept for the three gates below, so that the gate is the one thing that differs between the
  // models.
  const auto available = Snapshot();
  auto model = ZibboQuestEntryPresenter::CreateViewModel(available.get(), &locked);
  EXPECT_EQ(model.Label, ZibboQuestEntryLabel::Level);
  EXPECT_TRUE(model.ShowsLock());
  // The label names the level to finish and not the one that opens the gate, so it is one below
  // the 11 given in `locked`.
  EXPECT_EQ(model.LevelToCompleteForUnlock, 10);
  EXPECT_FALSE(ZibboQuestEntryPresenter::CreateViewModel(available.get(), &hidden).IsVisible);
  model = ZibboQuestEntryPresenter::CreateViewModel(available.get(), &open);
  EXPECT_EQ(std::pair(model.Label, model.LabelTone),
            std::pair(ZibboQuestEntryLabel::Join, ZibboQuestEntryLabelTone::Open));

  Begin();
  Win();
  Win();
  model =
      ZibboQuestEntryPresenter::CreateViewModel(Snapshot().get(), &hidden);  // The gate is ignored.
  EXPECT_EQ(model.Label, ZibboQuestEntryLabel::Countdown);
  // Two wins stand as step 2 of the default 7.
  EXPECT_EQ(model.StepText(), "2/7");
  EXPECT_TRUE(model.ShowsStep());

  Await(coordinator.SubmitCoreLevelFailWithoutContinueAsync({}));
  // The open gate does not help here: during a cooldown the icon counts down in the closed tone
  // and cannot be pressed.
  model = ZibboQuestEntryPresenter::CreateViewModel(Snapshot().get(), &open);
  EXPECT_EQ(std::pair(model.Label, model.LabelTone),
            std::pair(ZibboQuestEntryLabel::Countdown, ZibboQuestEntryLabelTone::Closed));
  EXPECT_FALSE(model.IsInteractable);
}

TEST_F(QuestFlowTest, TheStepsTakeTurnsByTheState) {
  namespace Rules = ZibboQuestFlowStopRules;
  FlowStopContext home;
  home.host = FlowStopHostKind::Home;
  // Being at home is not enough; the steps run there once the return to home is active.
  EXPECT_FALSE(Rules::RunsIn(&home));
  home.isHomeReturnActive = true;
  EXPECT_TRUE(Rules::RunsIn(&home));
  // The key names the 08:00 UTC start of the quest day, so 07:59 on January 5 still carries
  // January 4 and the key changes one minute later.
  EXPECT_EQ(Rules::DayKey(std::nullopt, DateTime::Utc(2026, 1, 5, 7, 59)), "2026-01-04T08:00Z");
  EXPECT_EQ(Rules::DayKey(std::nullopt, DateTime::Utc(2026, 1, 5, 8, 0)), "2026-01-05T08:00Z");

  Begin();
  EXPECT_TRUE(Rules::IsBoardDue(Snapshot().get()));
  Await(coordinator.SubmitCoreLevelFailWithoutContinueAsync({}));
  const auto lost = Snapshot();
  EXPECT_TRUE(Rules::IsResultDue(lost.get()));
  // Marks the very transition that made the result due. The snapshot has to be fetched again
  // afterwards, because `lost` still holds the earlier key.
  Await(service.MarkTransitionPlayedAsync(ZibboQuestTransitionPlaybackKey::Build(lost.get()), {}));
  EXPECT_FALSE(Rules::IsResultDue(Snapshot().get()));  // Played once on the board, not due again.
}

}  // namespace
}  // namespace pondero
