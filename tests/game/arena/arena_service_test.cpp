/*
 * Plays the arena service against a fake server, with clock, connection, readiness and progress
 * set by each test as it needs them. The first counted win joins through the server; later wins
 * are scored in the local record at once, and a Pass afterwards sends the running total. Tests
 * that read a place or a server score therefore call Pass first. Results are read from three
 * sides: the returned outcome, the snapshot, and the observer's report lines, whose order matters
 * where the whole list or its last line is compared.
 */
#include "tests/game/arena/arena_fixture.h"

namespace pondero {
namespace {

TEST_F(ArenaTest, AMatchFromJoinThroughStreaksAndSubmissionsToItsRankReward) {
  // The joining win already counts, at the first multiplier, so the score starts at 1 and the next
  // win is worth 5.
  const ZibboArenaWinOutcome joined = Win();
  ASSERT_EQ(joined.Kind, ZibboArenaWinOutcomeKind::Joined) << joined.NotCountedReason;
  EXPECT_EQ(joined.Result->Points, 1);
  // Further wins are scored at once, without the server.
  server->IsOffline = true;
  EXPECT_EQ(Win().Result->Points, 5);
  EXPECT_EQ(Win().Result->Points, 10);
  // The loss costs the multiplier, not points: the next win would have been x20 but is x1 again,
  // giving 1 + 5 + 10 + 1 = 17.
  EXPECT_TRUE(service->RecordLoss(ZibboArenaLossReason::FailAccepted));
  EXPECT_EQ(Win().Result->MultiplierBefore, 1);
  const ZibboArenaSnapshot open = service->GetSnapshot();
  EXPECT_EQ(open.EntryState, ZibboArenaEntryState::Joined);
  EXPECT_EQ(open.OpenRecord->Score, 17);
  EXPECT_EQ(open.OpenRecord->NextMultiplier, 5);
  ASSERT_TRUE(open.PendingEntryBonus);
  EXPECT_EQ(open.PendingEntryBonus->Items, (ZibboArenaRewards{{"eternal_life", 20}}));
  EXPECT_EQ(open.PendingStepRewards.Count(), 2);  // 16 points past the joining win: 5 and 10

  // Offline, the pass fails and says so; back online, the whole total arrives once.
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::StoppedOffline);
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::StoppedOffline);
  // The failures must be consecutive and counted, as the later pass reports them as "recovered 2".
  EXPECT_EQ(service->Submitter().ConsecutiveFailures, 2);
  server->IsOffline = false;
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::AllConfirmed);
  EXPECT_FALSE(service->Submitter().HasUnsent());
  const Guid player = open.OpenRecord->PlayerId;
  EXPECT_EQ(server->ScoreOf(player), 17);

  // Another user outscores the player; after the end the place is read and paid once.
  const Guid rival = server->JoinAs(Guid::New());
  // 500 beats the player's 17, which puts the player second in a group of two. The score has to be
  // set before the clock passes the group's end, where the place is settled.
  server->SetScore(rival, 500);
  clock->JumpTo(server->GroupEndOf(player));
  EXPECT_TRUE(service->HasUnreadFinalRank());
  Await(service->ResolveFinalRanksAsync());
  const ZibboArenaSnapshot ended = service->GetSnapshot();
  EXPECT_EQ(ended.EntryState, ZibboArenaEntryState::Ended);
  ASSERT_TRUE(ended.EndedRecord);
  EXPECT_EQ(ended.EndedRecord->FinalRank, 2);
  EXPECT_EQ(ended.EndedRecord->GroupSize, 2);
  ASSERT_TRUE(ended.PendingRankReward);
  EXPECT_EQ(ended.PendingRankReward->Items.front(), (ZibboArenaRewardItem{"eternal_life", 15}));
  EXPECT_FALSE(service->HasUnreadFinalRank());
  EXPECT_THAT(
      observer->reports,
      testing::ElementsAre("joined 20", "win x1 +1 = 1", "win x5 +5 = 6", "win x10 +10 = 16",
                           "loss x20 +0 = 16", "win x1 +1 = 17", "recovered 2", "rank 2 true"));
}

TEST_F(ArenaTest, TheStoredMatchSurvivesARestartAndAnEndedMatchRefusesLateScores) {
  Win();
  Win();
  Rebuild();
  EXPECT_EQ(service->GetSnapshot().OpenRecord->Score, 6);
  // The streak is stored along with the score: this win is worth 10, not 1, which makes the 16
  // that is dropped below.
  EXPECT_EQ(Win().Kind, ZibboArenaWinOutcomeKind::Scored);
  const Guid player = service->GetSnapshot().OpenRecord->PlayerId;
  // Points that reach the server only after the end are given up, without a call.
  clock->JumpTo(server->GroupEndOf(player));
  const int submits = server->CallCount(FakeZibboArenaCall::Submit);
  // A total that is given up counts as settled, so the pass reports AllConfirmed although nothing
  // was sent.
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::AllConfirmed);
  EXPECT_EQ(server->CallCount(FakeZibboArenaCall::Submit), submits);
  EXPECT_EQ(observer->reports.back(), "dropped ArenaEnded 16");
  // The next day's event takes a new entry, in a new match.
  clock->JumpTo(DateTime::Utc(2030, 1, 5, 9));
  EXPECT_EQ(Win().Kind, ZibboArenaWinOutcomeKind::Joined);
  EXPECT_NE(service->GetSnapshot().OpenRecord->PlayerId, player);
}

TEST_F(ArenaTest, RefusedScoresAreDroppedAsTheServerSays) {
  Win();
  // A refusal is final, unlike a lost connection: the score is dropped and logged, and the pass
  // does not stop for it.
  server->FailNext(FakeZibboArenaCall::Submit, FakeZibboArenaFault::Reject);
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::AllConfirmed);
  EXPECT_EQ(observer->reports.back(), "dropped Rejected 1");
  EXPECT_TRUE(Logged("the server refused the score 1 of match"));
  // A reply lost after it was applied is read back rather than sent twice.
  Rebuild();
  clock->JumpTo(DateTime::Utc(2030, 1, 5, 9));
  Win();
  Win();
  server->FailNext(FakeZibboArenaCall::Submit, FakeZibboArenaFault::TimeoutAfterApply);
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::StoppedOffline);
  EXPECT_EQ(Pass(), ZibboArenaSubmitPassResult::AllConfirmed);
  // One call is the refused score and the other the one that timed out; the second pass settled
  // the total without a third.
  EXPECT_EQ(server->CallCount(FakeZibboArenaCall::Submit), 2);
}

TEST_F(ArenaTest, EntriesAreRefusedForTheirReasons) {
  // Each cause is put right before the next is set, so that one reason at a time can explain the
  // refusal.
  readiness->Initialized = false;
  EXPECT_EQ(Win().NotCountedReason, "remote_config_not_ready");
  readiness->Initialized = true;
  progress->reached = 5;
  EXPECT_EQ(Win().NotCountedReason, "not_visible");
  EXPECT_EQ(service->GetSnapshot().EntryState, ZibboArenaEntryState::Hidden);
  progress->reached = 20;
  // Joining needs the server, so the same offline state that later wins of an open match do not
  // notice refuses this one.
  server->IsOffline = true;
  EXPECT_EQ(Win().NotCountedReason, "no_connection");
  server->IsOffline = false;
  // Too close to the end: refused, and reported once an event.
  clock->JumpTo(DateTime::Utc(2030, 1, 5, 7, 50));
  EXPECT_EQ(Win().NotCountedReason, "entry_closed");
  EXPECT_EQ(Win().NotCountedReason, "entry_closed");
  EXPECT_EQ(std::ranges::count(observer->reports, "blocked entry_closed"), 1);
  clock->JumpTo(DateTime::Utc(2030, 1, 7, 9));  // Monday: no event
  EXPECT_EQ(Win().NotCountedReason, "no_active_arena");
  // Leaves the Monday without an event, which has a refusal reason of its own, before the
  // completed content is tested.
  clock->JumpTo(DateTime::Utc(2030, 1, 11, 9));
  progress->allCompleted = true;
  EXPECT_EQ(Win().NotCountedReason, "content_end");
  EXPECT_EQ(service->GetSnapshot().EntryState, ZibboArenaEntryState::Locked);
}

TEST_F(ArenaTest, AMatchTheServerAlreadyHoldsIsAdoptedWithoutPayingItAgain) {
  // The server knows of this match before the service does, as if the user had joined elsewhere.
  const Guid player = server->JoinAs(user);
  server->SetScore(player, 40);
  Await(service->AdoptSilentlyAsync());
  const auto adopted = service->GetSnapshot().OpenRecord;
  ASSERT_TRUE(adopted);
  EXPECT_EQ(adopted->JoinKind, ZibboArenaJoinKind::AdoptedScore);
  EXPECT_EQ(adopted->Score, 40);
  EXPECT_TRUE(adopted->IntroShown);
  EXPECT_FALSE(service->OpenMatchWithMultiplierToLose());  // nothing above the first rung yet
  EXPECT_EQ(Win().Kind, ZibboArenaWinOutcomeKind::Scored);
  const ZibboArenaSnapshot snapshot = service->GetSnapshot();
  // 40 points is more than the 17 that left two step rewards pending in the first test, yet
  // neither the bonus nor a step is due here: adopting a match does not pay for what it already
  // holds.
  EXPECT_FALSE(snapshot.PendingEntryBonus);
  EXPECT_TRUE(snapshot.PendingStepRewards.empty());
  EXPECT_EQ(service->OpenMatchWithMultiplierToLose(), adopted->MatchId);
  // The reset goes by the player's id in the match, while the query above answers with the match
  // id.
  service->ResetStreakIfOpen(adopted->PlayerId);
  EXPECT_FALSE(service->OpenMatchWithMultiplierToLose());
}

TEST_F(ArenaTest, BoardsNameTheRowsAndServeTheLastOneOffline) {
  Win();
  // Sends the player's 1 point, so the board can rank it below the rival's 3.
  Pass();
  const Guid rival = Guid::New();
  server->SetScore(server->JoinAs(rival), 3);
  profiles->Set(rival, "Pebble Heron", 4);
  const ZibboArenaBoard board = Await(service->LoadBoardAsync());
  ASSERT_EQ(board.Rows.Count(), 2);
  EXPECT_EQ(board.Rows[0].DisplayName, "Pebble Heron");
  EXPECT_TRUE(board.Rows[1].IsSelf);
  EXPECT_EQ(service->GetSnapshot().OpenRecord->LastKnownRank, 2);
  // Loading a board updates the last known rank; the seen rank is set by this separate call, with
  // the board that was shown.
  service->MarkBoardSeen(service->GetSnapshot().OpenRecord->MatchId, board);
  EXPECT_EQ(service->GetSnapshot().OpenRecord->SeenRank, 2);
  server->IsOffline = true;
  const ZibboArenaBoard offline = Await(service->LoadBoardAsync());
  EXPECT_TRUE(offline.IsOffline);
  EXPECT_EQ(offline.Rows.Count(), 2);
}

TEST_F(ArenaTest, TheRankAfterAWinIsWaitedForUntilItIsRead) {
  Win();
  const Task<> read = service->WinRankRead();
  EXPECT_FALSE(read.IsDone());
  // Reading the rank now would give a place without the latest win, so the waiting task stays open
  // until a pass has sent the score and the rank is loaded again.
  Await(service->LoadWinRankAsync());  // the score is not sent yet
  EXPECT_FALSE(read.IsDone());
  Pass();
  Await(service->LoadWinRankAsync());
  Step(2);
  EXPECT_TRUE(read.IsDone());
  // With no newer win to wait for, asking again gives a task that is already done.
  EXPECT_TRUE(service->WinRankRead().IsDone());
}

}  // namespace
}  // namespace pondero
