/*
 * Runs one stop at a time and checks what it shows, in what order, and with which outcome it ends.
 * A test registers its steps, starts the stop, and then changes the host or leaves a claimed page
 * while the clock moves. Host calls tell what was played, and trace lines tell how the stop judged
 * the steps. Waits are chosen just below or above a time limit, so changing a limit in the
 * sequencer means changing the numbers here too.
 */
#include "tests/game/flow/stop_fixture.h"

namespace pondero {
namespace {

using enum FlowStopOutcome;
using enum FlowStopStepKind;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using MainAction = FlowStopPageMainAction;

using StopRunTest = StopTest;

TEST_F(StopRunTest, AWinFliesThenShowsPopupsByPriorityAndId) {
  // Equal priorities are settled by id in character order, where capitals come before small
  // letters: "Z" goes before "b" although it was added later.
  Add("b", Modal, 5);
  Add("Z", Modal, 5);
  Add("first", Modal, 1);
  // Priority 9 does not put "bulbs" last, because ambient steps play before the popups.
  Add("bulbs", Ambient, 9);
  Add("idle").isDue = false;
  // A step that throws when asked about the reason is left out and logged, and the stop goes on.
  Add("refuses").allows = [](FlowStopReason) -> bool { throw ArgumentError("broken"); };
  sequencer->PrepareArrival(FlowStopReason::Win);
  const Task<> stop = sequencer->RunLevelReturnAsync({.reason = FlowStopReason::Win});
  // The level advance takes 0.5 s and "bulbs" 1 s more, so at 0.9 s the flight is in the air and
  // no popup is open yet.
  Advance(0.9);
  EXPECT_THAT(host->calls, ElementsAre("prepare", "advance", "bulbs"));
  EXPECT_TRUE(host->isLocked && host->isBackBlocked);

  StepUntil([&] { return host->popup != nullptr; });
  // The back block ends when a popup is up, while the input lock lasts until the stop is over.
  EXPECT_TRUE(host->isLocked && !host->isBackBlocked);
  Await(stop);
  EXPECT_THAT(host->calls,
              ElementsAre("prepare", "advance", "bulbs", "first", "Z", "b", "highlight"));
  EXPECT_EQ(trace->lines.back(), "finished win completed");
  EXPECT_FALSE(host->isLocked || host->isBackBlocked || sequencer->IsReserved());
  EXPECT_TRUE(Logged("step refuses could not tell whether it runs on this arrival: broken"));
}

TEST_F(StopRunTest, OnlyShownPopupsCountAgainstTheLimitAndOneIsAnIntro) {
  Add("empty").show = [] { return CompletedTask(false); };
  Add("intro").isIntro = true;
  Add("intro2").isIntro = true;
  Add("second");
  Add("over");
  // The one popup shown before, "intro" and "second" make three, so "over" is deferred. "empty"
  // showed nothing and does not count, and "intro2" waits because one introduction has been shown.
  EXPECT_EQ(Await(RunStop(FlowStopReason::Win, 1)), Completed);
  EXPECT_THAT(
      trace->lines,
      ElementsAre("arrived win", "skipped empty", "shown intro", "closed intro", "deferred intro2",
                  "shown second", "closed second", "deferred over", "finished win completed"));
}

// Counting what the boot showed, a start opens two things at most, and an introduction, which may
// first ask for a name, only as the first; the rest waits for a later stop.
TEST_F(StopRunTest, AStartOpensTwoThingsAtMost) {
  Add("gift", Modal, 1);
  Add("profile", Modal, 3);
  Add("board", Page);
  // One from the boot and "gift" make two, which leaves no room for the popup or the page.
  EXPECT_EQ(Await(RunStop(FlowStopReason::Launch, 1)), Completed);
  EXPECT_THAT(trace->lines,
              ElementsAre("arrived launch", "shown gift", "closed gift", "deferred profile",
                          "deferred board", "finished launch completed"));
  trace->lines.clear();
  // Priority 2 puts "tower" between "gift" and "profile". As an introduction that is not first it
  // is deferred without using up a place, so "profile" becomes the second.
  Add("tower", Modal, 2).isIntro = true;
  EXPECT_EQ(Await(RunStop(FlowStopReason::Launch)), Completed);
  EXPECT_THAT(trace->lines, ElementsAre("arrived launch", "shown gift", "closed gift",
                                        "deferred tower", "shown profile", "closed profile",
                                        "deferred board", "finished launch completed"));
}

TEST_F(StopRunTest, AFailingStepCostsOnlyItself) {
  FakeStep& mute = Add("mute");
  mute.ask = Never;
  Add("throws").show = []() -> Task<bool> { throw ArgumentError("no popup"); };
  FakeStep& slow = Add("slow");
  slow.show = []() -> Task<bool> {
    // Throws 1 s after the 10 s limit. By then the stop has moved on and is waiting 5 s for the
    // screen of "liar", so the late failure can only be logged.
    co_await DelayRealtime(11);
    throw ArgumentError("too late");
  };
  // Claims to have shown something but opens neither popup nor layout.
  Add("liar").show = [] { return CompletedTask(true); };
  Add("good");
  EXPECT_EQ(Await(RunStop()), Completed);

  EXPECT_THAT(trace->lines,
              ElementsAre("arrived exit", "failed mute", "failed throws", "failed slow",
                          "failed liar", "shown good", "closed good", "finished exit completed"));
  // Steps the stop gave up on are told so through their tokens.
  EXPECT_TRUE(mute.token.IsCancelled() && slow.token.IsCancelled());
  for (const auto text :
       {"step mute did not tell within 2 s", "step throws could not show: no popup",
        "step slow did not finish showing within 10 s.",
        "step slow failed after the stop stopped waiting for it: too late",
        "step liar opened no screen within 5 s."}) {
    EXPECT_TRUE(Logged(text)) << text;
  }
}

TEST_F(StopRunTest, AnOpenPopupRunsNoLimitOut) {
  Add("patient").show = [&]() -> Task<bool> {
    host->OpenPopup();
    co_await DelayRealtime(15);
    co_return true;
  };
  const auto stop = RunStop();
  // Both the 15 s of showing and the 40 s with the popup open are longer than the 10 s a step has
  // to finish showing. Neither fails the step, as time under an open popup is not counted.
  Advance(40);
  host->popup = nullptr;
  EXPECT_EQ(Await(stop), Completed);
  EXPECT_THAT(trace->lines, Contains("closed patient"));
}

TEST_F(StopRunTest, ALateFlightPrecedesTheNextPopupAndALongOneIsLeftBehind) {
  Add("long", Ambient).show = Never;
  FakeStep& late = Add("late", Ambient);
  late.isDue = false;
  Add("one");
  Add("two");
  const auto stop = RunStop();
  // "long" never ends, yet the first popup must open within 8.5 s. "late" becomes due only under
  // that popup, so the stop has to ask ambient steps again before it opens "two".
  StepUntil([&] { return host->popup != nullptr; }, 8.5);
  late.isDue = true;
  Await(stop);
  EXPECT_THAT(host->calls, ElementsAre("one", "late", "two"));
}

TEST_F(StopRunTest, ALevelReturnGivesUpOnABusyHomeButNotWhileAwayOrOffline) {
  host->OpenPopup();
  host->isAppActive = false;
  const auto stop = RunStop(FlowStopReason::Win);
  // Each 12 s wait is longer than the time a stop gives a busy home, but neither counts: first the
  // application is inactive, then the internet popup is up. Once both are over, the stop gives up
  // within 10.5 s.
  Advance(12);
  host->isAppActive = host->isOffline = true;
  Advance(12);
  EXPECT_FALSE(stop.IsDone());

  host->isOffline = false;
  EXPECT_EQ(Await(stop, 10.5), Interrupted);
  EXPECT_THAT(trace->lines, ElementsAre("arrived win", "finished win interrupted"));
  // The level advance was never played, so it is cleared instead.
  EXPECT_THAT(host->calls, ElementsAre("clear"));
  EXPECT_FALSE(host->isLocked);
}

TEST_F(StopRunTest, ACloudRestoreEndsTheStopAndHandsThePageBack) {
  FakeStep& board = Add("board", Page);
  const auto stop = RunStop();
  const FlowStopPagePtr shown = AwaitPage();
  host->isRestorePending = true;
  EXPECT_EQ(Await(stop), Interrupted);
  // The restore counts as leaving the page, but Exit stays empty because nobody chose a way out.
  // After the stop, the page can no longer be claimed.
  EXPECT_TRUE(shown->IsHandedBack() && shown->IsLeft() && board.token.IsCancelled());
  EXPECT_FALSE(shown->Exit());
  EXPECT_FALSE(sequencer->ClaimPage("board"));
}

TEST_F(StopRunTest, PagesFollowEachOtherAndTheLastWithinTheLimitPlays) {
  Add("arena", Page);
  Add("quest", Page);
  Add("over", Page);
  const auto stop = RunStop(FlowStopReason::Win);
  const FlowStopPagePtr first = AwaitPage();
  EXPECT_EQ(first->MainAction(), MainAction::Continue);
  // Returning to the host would now throw, which proves that one page leads to the next without
  // passing through the home.
  host->canReturn = false;
  first->Leave(FlowStopPageExit::Main);

  const FlowStopPagePtr last = AwaitPage();
  // Only two pages fit, so "quest" is already the last and offers to play, even though "over" is
  // registered too.
  EXPECT_EQ(last->MainAction(), MainAction::PlayHere);
  last->Leave(FlowStopPageExit::Main);
  EXPECT_EQ(Await(stop), Completed);
  EXPECT_THAT(host->calls, ElementsAre("advance", "arena", "quest"));
  EXPECT_FALSE(last->IsHandedBack());
}

TEST_F(StopRunTest, APopupLeadsToItsPageWhichClosesOverTheHost) {
  config.maxPagesPerStop = 1;
  FakeStep& start = Add("start");
  start.endsOnPageId = "board";
  // Goes straight to the page. It counts as the visit to "board", which is not shown a second time
  // and uses up the limit of one, so "other" is deferred.
  start.show = [&] {
    OpenPage("board");
    return CompletedTask(true);
  };
  Add("board", Page);
  Add("other", Page);
  const auto stop = RunStop();
  const FlowStopPagePtr board = AwaitPage();
  Await(board->ReturnToHostAsync());
  EXPECT_FALSE(host->layout);
  EXPECT_EQ(Await(stop), Completed);
  // Returning to the host by the page's own call counts as closing it.
  EXPECT_EQ(board->Exit(), FlowStopPageExit::Close);
  EXPECT_THAT(trace->lines, ElementsAre("arrived exit", "shown start", "closed start",
                                        "deferred other", "finished exit completed"));

  // With no page on offer, the same step leaves the stop behind.
  config.maxPagesPerStop = 0;
  EXPECT_EQ(Await(RunStop()), EndedOnLayout);
}

TEST_F(StopRunTest, APageThatIsReplacedOrCannotReturnEndsOnAnotherLayout) {
  Add("board", Page);
  auto stop = RunStop();
  const FlowStopPagePtr replaced = AwaitPage();
  // A second layout takes the page's place, so the stop hands the page back and ends where the
  // player now is.
  host->OpenLayout();
  EXPECT_EQ(Await(stop), EndedOnLayout);
  EXPECT_TRUE(replaced->IsHandedBack());

  // The replacing layout is still up, and the next stop needs the home to be on screen.
  host->layout = nullptr;
  host->canReturn = false;
  stop = RunStop();
  AwaitPage()->Leave(FlowStopPageExit::Close);
  EXPECT_EQ(Await(stop), EndedOnLayout);
  EXPECT_TRUE(Logged("could not return to the home from another layout: stuck"));
}

TEST_F(StopRunTest, ALevelEndFliesNothingAndIsNotBroughtBackJustToBeLeft) {
  Add("bulbs", Ambient);
  // An ambient step alone gives a level end nothing to do, so not even an arrival is noted.
  EXPECT_EQ(Await(RunLevelEnd(FlowStopExitDestination::StartsLevel)), NothingDue);
  EXPECT_THAT(trace->lines, IsEmpty());

  FakeStep& result = Add("result");
  result.show = [&] {
    host->OpenLayout();
    return CompletedTask(true);
  };
  Add("board", Page);
  const auto stop = RunLevelEnd(FlowStopExitDestination::StartsLevel);
  // The steps let the result be shown, which fills in its context. Before that, the context is an
  // empty default.
  Step(5);
  host->canReturn = false;
  // With canReturn off, bringing the host back would throw. This call succeeds because the page
  // follows directly, and leaving that page through its main action starts the level without a
  // return.
  Await(result.context.FinishOnHostAsync());
  const FlowStopPagePtr board = AwaitPage();
  EXPECT_EQ(board->MainAction(), MainAction::PlayThroughExit);
  board->Leave(FlowStopPageExit::Main);
  EXPECT_EQ(Await(stop), Completed);
}

}  // namespace
}  // namespace pondero
