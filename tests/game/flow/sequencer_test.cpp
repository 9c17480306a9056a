/*
 * Puts a FlowStopSequencer through arrivals on a clock the tests move by hand. Steps are
 * registered with Add, a stop is requested from the sequencer, and Advance or Await then lets time
 * pass until the trace lines, host calls or log can be compared. Several requests are often alive
 * together, so the order of the trace lines shows which one waited or gave way. The final test
 * uses no sequencer: it builds a scene and checks how a LayoutStopHost follows the application's
 * focus and outlives its layout.
 */
#include "engine/scene/application.h"
#include "engine/storage/settings.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/stops/layout_stop_host.h"
#include "tests/game/flow/stop_fixture.h"

namespace pondero {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class SequencerTest : public StopTest {
 protected:
  static FlowStopRequest AnyRequest() { return {}; }
};

TEST_F(SequencerTest, AStepOfTheSameIdReplacesTheOldOneForGood) {
  FakeStep& old = Add("gift");
  old.show = Never;
  Add("gift");
  // Disposing the replaced registration must leave the new "gift" registered. The old step's show
  // never notes a call, so the "gift" in the host's calls can come only from the new one.
  old.registration.Dispose();
  FakeStep& gone = Add("gone");
  const auto stop = RunStop();
  gone.registration.Dispose();
  Await(stop);
  EXPECT_THAT(host->calls, ElementsAre("gift"));
  EXPECT_THROW(Add(""), ArgumentError);
}

TEST_F(SequencerTest, ADeferredStopWaitsForTheBootAndFollowsTheLaunchStop) {
  Add("gift");
  sequencer->RequestDeferredStop(AnyRequest);
  Advance(1);
  EXPECT_THAT(trace->lines, IsEmpty());

  // The 3 popups from the boot use up what a launch may open, so the launch stop defers "gift" and
  // the waiting deferred stop shows it.
  sequencer->NotifyBootSequenceFinished(3, AnyRequest);
  Advance(2);
  EXPECT_THAT(
      trace->lines,
      ElementsAre("arrived launch", "deferred gift", "finished launch completed",
                  "arrived deferred", "shown gift", "closed gift", "finished deferred completed"));
}

TEST_F(SequencerTest, ALaunchStopGivesWayToALevelReturnAndIsTriedAgainWithoutItsBootPopups) {
  FakeStep& gift = Add("gift");
  gift.allows = [](FlowStopReason reason) { return reason == FlowStopReason::Launch; };
  gift.ask = []() -> Task<bool> {
    co_await DelayRealtime(0.5);
    co_return true;
  };
  sequencer->NotifyBootSequenceFinished(3, AnyRequest);
  // The answer takes 0.5 s, so at 0.7 s the launch stop is under way but has shown nothing.
  // PrepareArrival then keeps the input locked until the level return has run.
  Advance(0.7);
  sequencer->PrepareArrival(FlowStopReason::Exit);
  Advance(2);
  EXPECT_TRUE(host->isLocked);

  sequencer->RunLevelReturnAsync({.reason = FlowStopReason::Exit});
  Advance(3);
  // The second launch shows "gift", which it could not do if the 3 boot popups were counted again.
  EXPECT_THAT(trace->lines, ElementsAre("arrived launch", "finished launch interrupted",
                                        "arrived exit", "finished exit completed", "arrived launch",
                                        "shown gift", "closed gift", "finished launch completed"));
  EXPECT_FALSE(host->isLocked);
}

TEST_F(SequencerTest, ALevelEndSkipsAfterALongStopWithoutLettingTheNextJumpTheQueue) {
  FakeStep& open = Add("open");
  // The popup stays open until the test closes it, which keeps the first stop running. With isDue
  // off, later stops find nothing to show.
  open.show = [&] {
    host->OpenPopup();
    open.isDue = false;
    return CompletedTask(true);
  };
  sequencer->RunLevelReturnAsync({.reason = FlowStopReason::Exit});
  // A direct run does not queue behind the running stop: its task fails.
  EXPECT_THROW(RunStop().Result(), InvalidOperationError);
  EXPECT_EQ(Await(RunLevelEnd(FlowStopExitDestination::Home), 10.5), FlowStopOutcome::NothingDue);
  EXPECT_TRUE(Logged("skipped the level-end win stop"));

  // The skipped level end must not free the queue. This return still waits for the first stop,
  // which ends once the popup is closed.
  const Task<> next = sequencer->RunLevelReturnAsync({.reason = FlowStopReason::Loss});
  Advance(1);
  EXPECT_FALSE(next.IsDone());
  host->popup = nullptr;
  Await(next);
  EXPECT_EQ(trace->lines.back(), "finished loss completed");
}

TEST_F(SequencerTest, AForgottenHoldRunsOutOnlyOnAnIdleScreen) {
  Add("gift");
  Disposable hold = sequencer->HoldHome();
  host->OpenPopup();
  const auto stop = RunStop(FlowStopReason::Deferred);
  // The 15 s under a popup do not count towards the hold's end. After the popup closes, 9.5 s pass
  // without a release, and the next 1.5 s cover both the release and the whole stop.
  Advance(15);
  host->popup = nullptr;
  Advance(9.5);
  EXPECT_THAT(trace->lines, IsEmpty());
  Await(stop, 1.5);
  EXPECT_EQ(LogCount("released a home hold"), 1);
  hold.Dispose();
}

TEST_F(SequencerTest, RetryIsTakenOverByTheFirstYesWithinTheLimit) {
  Add("bystander");
  // "bystander" is due but does not take over Retry, so the answer is no without any time passing.
  EXPECT_FALSE(sequencer->HasRetryTakeoverAsync({}).Result());

  FakeStep& mute = Add("mute");
  mute.takesOverRetry = true;
  mute.ask = Never;
  EXPECT_FALSE(Await(sequencer->HasRetryTakeoverAsync({}), 2.2));
  EXPECT_TRUE(Logged("got no Retry takeover answer within 2 s"));

  Add("quest").takesOverRetry = true;
  // "quest" answers at once, so the result can be read without moving the clock although "mute"
  // stays silent.
  EXPECT_TRUE(sequencer->HasRetryTakeoverAsync({}).Result());
  EXPECT_TRUE(mute.token.IsCancelled());
}

TEST_F(SequencerTest, WithoutAHostAStopStillEnds) {
  sequencer->SetHost(nullptr);
  // Without a host the level return still ends and notes its finish, so a caller awaiting it is
  // not left hanging.
  Await(sequencer->RunLevelReturnAsync({.reason = FlowStopReason::Win}));
  EXPECT_THAT(trace->lines, Contains("finished win interrupted"));
  EXPECT_EQ(Await(sequencer->RunLevelEndAsync({.host = FlowStopHostKind::LevelEnd}, nullptr)),
            FlowStopOutcome::Failed);
  EXPECT_TRUE(Logged("has no home screen to run the win stop on."));
}

TEST_F(SequencerTest, DamagedPeriodsCountAsEmptyAndAreReplaced) {
  PlayerPrefsFlowStopPeriodStore periods;
  Settings::SetString(periods.PLAYER_PREFS_KEY, "{oops");
  EXPECT_FALSE(periods.WasShownIn("quest", "monday"));
  // Marking a period replaces the unreadable text with a fresh map from id to period. The empty id
  // adds no entry, as the stored text shows.
  periods.MarkShown("quest", "monday");
  periods.MarkShown("", "monday");
  Restart();
  EXPECT_EQ(Settings::GetString(periods.PLAYER_PREFS_KEY), R"({"quest":"monday"})");
  EXPECT_TRUE(periods.WasShownIn("quest", "monday"));
  EXPECT_FALSE(periods.WasShownIn("quest", "tuesday"));
}

// Adds nothing to LayoutBase. It is registered so that the scene text below can name it.
class PlainLayout final : public LayoutBase {};
REGISTER_COMPONENT(PlainLayout);

using LayoutStopHostTest = EngineTest;

TEST_F(LayoutStopHostTest, OneMadeInAnUnfocusedWindowIsFreeOnceFocusComes) {
  const auto scene = Build("/ui: {use: content/ui/manager}\n/home: {Canvas: , PlainLayout: }");
  const auto layout = scene->GetInChildren<PlainLayout>(Inactive::Include);
  Await(layout->SetActivationStateAsync(true));
  Application::SetFocus(false);
  // The host is made while the focus is away, so it has to notice the later change and not keep
  // what it saw at the start.
  LayoutStopHost host(layout, layout->GetCanvas());
  EXPECT_FALSE(host.ReadScreen().IsFreeIgnoringHolds());

  Application::SetFocus(true);
  EXPECT_TRUE(host.ReadScreen().IsFreeIgnoringHolds());
  Application::SetPaused(true);
  EXPECT_FALSE(host.ReadScreen().IsFreeIgnoringHolds());
  Application::SetPaused(false);

  host.SetBackBlock(true);
  EXPECT_TRUE(UIManager::IsBackButtonBlocked());
  // The back block is read from UIManager, not from the layout, so it outlasts the layout. The
  // host must still be able to lift it, and to take an input lock call, once the layout is gone.
  DestroyNow(layout);
  EXPECT_FALSE(host.ReadScreen().isHostAlive);
  host.SetInputLock(true);
  host.ReleaseBackBlock();
  EXPECT_FALSE(UIManager::IsBackButtonBlocked());
}

}  // namespace
}  // namespace pondero
