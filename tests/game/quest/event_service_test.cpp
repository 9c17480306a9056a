/*
 * Runs the quest service through whole runs over storage in memory and a clock that moves when a
 * test sets it. Level results go in through the fixture's helpers, and the outcome is read twice:
 * from the snapshot, whose EntryState is worked out for the present moment, and from the stored
 * document, which changes when something is saved. Several tests rest on that difference, since a
 * cooldown or a daily wait can be over in the snapshot while the document still holds the old
 * state. The last test calls the snapshot builder directly on documents made by hand.
 */
#include "game/quest/service/event_service.h"

#include "game/quest/service/snapshot_builder.h"
#include "tests/game/quest/quest_fixture.h"

namespace pondero {
namespace {

using State = ZibboQuestEventState;

TEST_F(QuestServiceTest, ARunStartsOnlyOnATrustedClock) {
  clock->trusted = false;
  EXPECT_EQ(Start()->EntryState, State::Available);
  // The refused start must leave no document behind, or the next call would resume it instead of
  // starting a run.
  EXPECT_FALSE(storage->Current());

  clock->trusted = true;
  const auto snapshot = Start();
  EXPECT_EQ(snapshot->EntryState, State::Active);
  EXPECT_EQ(snapshot->RunId.size(), 32u);
  EXPECT_EQ(snapshot->Participants.Count(), 100);
  // 1440 minutes is the default run lifetime, so a run begun at noon ends at noon the next day.
  EXPECT_EQ(snapshot->RunEndsAtUtc, clock->now.AddMinutes(1440));
  // The window is the quest day that holds the start: noon falls in the day that opened at 08:00.
  EXPECT_EQ(snapshot->DailyWindowStartUtc, DateTime::Utc(2025, 6, 2, 8, 0));
  EXPECT_EQ(Start()->RunId, snapshot->RunId);  // Resumed, not replaced.
}

TEST_F(QuestServiceTest, TheFieldIsFilledBeyondTheRoster) {
  // The local player and 10 opponents take indexes 0 to 10, so made-up opponents fill 11 to 99,
  // numbered by their index.
  roster->opponents = 10;
  const auto participants = Start()->Participants;
  EXPECT_EQ(participants[0].ParticipantId(), "local-player");
  EXPECT_EQ(participants[10].ParticipantId(), "opponent-010");
  EXPECT_EQ(participants[11].ParticipantId(), "opponent-fill-011");
  EXPECT_EQ(participants[11].Profile.Nickname, "Player 11");
  EXPECT_EQ(participants[99].ParticipantId(), "opponent-fill-099");

  // Without this the next Start would resume the stored run and never ask the roster again.
  Await(storage->ClearAsync({}));
  roster->opponents = 150;  // Only the first 99 are taken, and none is made up.
  const auto crowded = Start()->Participants;
  EXPECT_EQ(crowded.Count(), 100);
  EXPECT_EQ(crowded.back().ParticipantId(), "opponent-099");
}

TEST_F(QuestServiceTest, PassesClimbAndTheTopStepPays) {
  Start();
  for (int step = 1; step <= 5; ++step) Pass();
  const auto sixth = Pass();
  EXPECT_EQ(sixth->LocalPlayerStep, 6);
  EXPECT_EQ(sixth->LatestTransition.PreviousStep, 5);
  // The step just left is the one destroyed: going from 5 to 6 destroys 5.
  EXPECT_EQ(sixth->LatestTransition.DestroyedStep, 5);
  EXPECT_EQ(sixth->LatestTransition.AdvancedParticipantIds.front(), "local-player");
  EXPECT_TRUE(sixth->LastPlayedTransitionKey.empty());

  const auto won = Pass();
  EXPECT_EQ(won->EntryState, State::RewardReady);
  EXPECT_EQ(won->RunEndReason, ZibboQuestRunEndReason::Completed);
  // The number of winners is drawn for the run, so the checks below compare with it and not with a
  // constant.
  const int winners = won->SelectedWinnerCount;
  int winnersFound = 0;
  for (const auto& participant : won->Participants) {
    EXPECT_EQ(participant.CurrentStep, 7);
    // The comparison adds 1 for a winner and 0 for anyone else.
    winnersFound += participant.Status == ZibboQuestParticipantStatus::Winner;
  }
  EXPECT_EQ(winnersFound, winners);
  EXPECT_EQ(won->Reward->PlayerShareBulbs,
            LocalZibboQuestEventService::CalculatePlayerShare(10000, winners));
  // The local player is one of the winners but is not listed among the co-winners, hence one less.
  EXPECT_EQ(won->Reward->CoWinnerProfiles.Count(), winners - 1);
  // The win comes at noon on June 2, after that day's 08:00 opening, so the next chance is 08:00
  // on June 3.
  EXPECT_EQ(won->NextDailyAvailableAtUtc, DateTime::Utc(2025, 6, 3, 8, 0));

  const auto claimed = Await(service.ClaimRewardAsync({}));
  EXPECT_FALSE(claimed.WasAlreadyClaimed);
  EXPECT_EQ(claimed.GrantedBulbs, won->Reward->PlayerShareBulbs);
  EXPECT_EQ(claimed.Snapshot->EntryState, State::UnavailableUntilDailyWindow);
  // A repeated claim succeeds but grants 0, so a caller that adds GrantedBulbs each time does not
  // pay twice.
  const auto again = Await(service.ClaimRewardAsync({}));
  EXPECT_TRUE(again.WasAlreadyClaimed);
  EXPECT_EQ(again.GrantedBulbs, 0);
  EXPECT_EQ(Pass()->EntryState, State::UnavailableUntilDailyWindow);  // Ignored after the run.

  clock->now = DateTime::Utc(2025, 6, 3, 8, 0);
  const auto nextDay = Snapshot();
  // State keeps the claimed run as stored, while EntryState already offers a new one from the
  // exact minute the day opens.
  EXPECT_EQ(nextDay->State, State::RewardClaimed);
  EXPECT_EQ(nextDay->EntryState, State::Available);
}

TEST_F(QuestServiceTest, SharesRoundHalfToEven) {
  // Ties go to the even number: 5 / 2 = 2.5 gives 2, and 7 / 2 = 3.5 gives 4. With 0 winners the
  // whole pool of 10 comes back instead of a division by zero.
  for (const auto& [pool, winners, share] : std::vector<std::tuple<int, int, int>>{
           {10000, 3, 3333}, {10000, 16, 625}, {5, 2, 2}, {7, 2, 4}, {10, 0, 10}})
    EXPECT_EQ(LocalZibboQuestEventService::CalculatePlayerShare(pool, winners), share);
}

TEST_F(QuestServiceTest, FailsEndInACooldownUnlessAContinueWasBought) {
  Start();
  Pass();
  Pass();
  Pass();
  // Taken after three passes, as the base for both outcomes below.
  const int activeBefore = Snapshot()->PlayersRemaining;
  // A fail with a continue leaves the run as it was: nobody is eliminated, opponents included, and
  // no step is destroyed.
  const auto continued = Fail(true);
  EXPECT_EQ(continued->EntryState, State::Active);
  EXPECT_EQ(continued->PlayersRemaining, activeBefore);
  EXPECT_EQ(continued->LatestTransition.PreviousStep, 3);
  EXPECT_FALSE(continued->LatestTransition.DestroyedStep);
  EXPECT_TRUE(continued->LatestTransition.EliminatedParticipantIds.empty());

  const auto failed = Fail();
  EXPECT_EQ(failed->EntryState, State::Cooldown);
  EXPECT_EQ(failed->RunEndReason, ZibboQuestRunEndReason::Failed);
  EXPECT_EQ(failed->CooldownEndsAtUtc, clock->now.AddMinutes(30));
  EXPECT_EQ(Local(Stored()).EliminatedStep, 3);
  // The local player alone would bring the count to activeBefore - 1, so a strictly lower count
  // proves that opponents fell too.
  EXPECT_LT(failed->PlayersRemaining, activeBefore - 1);  // The step still lost its opponents.
  EXPECT_EQ(failed->LatestTransition.EliminatedParticipantIds.back(), "local-player");

  clock->now = clock->now.AddMinutes(31);
  EXPECT_EQ(Snapshot()->EntryState, State::Available);
}

TEST_F(QuestServiceTest, ARunExpiresIntoACooldownFromItsEnd) {
  Start();
  const DateTime ends = *Snapshot()->RunEndsAtUtc;
  clock->now = ends.AddMinutes(10);
  const auto late = Pass();  // The result is dropped.
  EXPECT_EQ(late->EntryState, State::Cooldown);
  EXPECT_EQ(late->RunEndReason, ZibboQuestRunEndReason::Expired);
  // The cooldown is counted from the end of the run and not from its discovery: found 10 minutes
  // late, it has 20 of its 30 minutes left.
  EXPECT_EQ(late->CooldownEndsAtUtc, ends.AddMinutes(30));
  EXPECT_EQ(late->LocalPlayerStep, 0);

  clock->now = ends.AddHours(2);
  EXPECT_EQ(Snapshot()->EntryState, State::Available);
  EXPECT_EQ(Stored().State, State::Cooldown);  // Time alone changes nothing stored.
}

TEST_F(QuestServiceTest, ClosedDaysAndTheDelayAfterAWin) {
  ZibboQuestEventConfig weekdays;
  weekdays.ActiveDays = {{1, 2, 3, 4, 5}};
  config->SetConfig(weekdays);
  clock->now = DateTime::Utc(2025, 6, 7, 10, 0);  // Saturday.
  const auto closed = Snapshot();
  EXPECT_EQ(closed->EntryState, State::Unavailable);
  EXPECT_EQ(closed->NextEligibleRunAtUtc, DateTime::Utc(2025, 6, 9, 8, 0));
  EXPECT_TRUE(closed->IsNextRunAfterClosedDays);

  // A fresh config opens all days again, so the weekday limit above does not affect the run that
  // follows.
  ZibboQuestEventConfig delayed;
  delayed.DailyAvailabilityDelay = TimeSpan::FromHours(2);
  config->SetConfig(delayed);
  clock->now = DateTime::Utc(2025, 6, 2, 12, 0);
  Start();
  for (int i = 0; i < 7; ++i) Pass();
  // The clock stands still during the seven passes, so the win is at noon and the delay gives
  // 14:00 the same day, in place of the next 08:00.
  EXPECT_EQ(Snapshot()->NextDailyAvailableAtUtc, clock->now.AddHours(2));
}

TEST_F(QuestServiceTest, AWrongPlanIsRemadeFromTheRunsOwnSeed) {
  Start();
  // Copied before the damage, since the remade plan is compared with it.
  const List<int> plan = Stored().OpponentEliminationsPerStep;
  auto document = Stored();
  document.SelectedWinnerCount = 0;
  // Two entries do not fit a tower of seven steps, and zero winners is no valid count either. The
  // next result notices this and builds the plan anew; the same seed must give the same numbers,
  // or a run would change course halfway.
  document.OpponentEliminationsPerStep = {{1, 2}};
  Await(storage->SaveAsync(document, {}));
  Pass();
  EXPECT_EQ(Stored().OpponentEliminationsPerStep, plan);

  document = Stored();
  document.Participants.erase(document.Participants.begin());  // No local player.
  Await(storage->SaveAsync(document, {}));
  Pass();
  EXPECT_EQ(Stored().Participants[0].ParticipantId, "local-player");
  // The replacement carries a default name and not the roster's "Sam", since the roster is not
  // what restores it.
  EXPECT_EQ(Stored().Participants[0].Nickname, "You");
}

TEST_F(QuestServiceTest, ATransitionIsMarkedPlayedOnce) {
  Start();
  const auto passed = Pass();
  const std::string key = ZibboQuestTransitionPlaybackKey::Build(passed.get());
  ASSERT_FALSE(key.empty());
  // A blank key and a key that is not the current transition's are both ignored without an error.
  Await(service.MarkTransitionPlayedAsync("  ", {}));
  Await(service.MarkTransitionPlayedAsync("old|key", {}));
  EXPECT_EQ(Stored().LastPlayedTransitionKey, "");
  Await(service.MarkTransitionPlayedAsync(key, {}));
  EXPECT_EQ(Snapshot()->LastPlayedTransitionKey, key);
  // Any save would now throw, so the call below passes only if it returns before saving.
  storage->ThrowOnSave = true;  // The same key again stores nothing.
  Await(service.MarkTransitionPlayedAsync(key, {}));
}

TEST_F(QuestServiceTest, TheProfileFollowsOnlyRunsThatGoOn) {
  Start();
  // This profile is not accepted, and the name from the roster stays.
  Await(service.SyncLocalPlayerProfileAsync(ZibboQuestProfileView{"Al", 3, false}, {}));
  EXPECT_EQ(Local(Stored()).Nickname, "Sam");
  Await(service.SyncLocalPlayerProfileAsync(ZibboQuestProfileView{"Robin", 4, true}, {}));
  EXPECT_EQ(Local(Stored()).Nickname, "Robin");
  Fail();
  // The run has failed by now, so even a profile of the kind accepted above no longer changes the
  // document.
  Await(service.SyncLocalPlayerProfileAsync(ZibboQuestProfileView{"Kim", 1, true}, {}));
  EXPECT_EQ(Local(Stored()).Nickname, "Robin");
}

TEST_F(QuestServiceTest, AFailedSaveLeavesTheStoredRunAsItWas) {
  Start();
  const auto before = Stored();
  storage->ThrowOnSave = true;
  // The task is kept and stepped by hand because its failure is the expected result and has to be
  // inspected.
  const auto task = service.SubmitLevelResultAsync(ZibboQuestLevelResultType::Passed, false, {});
  StepUntil([&] { return task.IsDone(); });
  EXPECT_TRUE(task.Failed());
  task.Error();
  // The step is raised on a copy and reaches the storage through the save, so a save that throws
  // must leave the old step in place.
  EXPECT_EQ(storage->Current()->LocalPlayerStep, before.LocalPlayerStep);
  CancellationSource cancelled;
  cancelled.Cancel();
  EXPECT_THROW(service.GetSnapshotAsync(cancelled.Token()).Result(), CancelledError);
}

TEST_F(QuestServiceTest, SnapshotsOfStoredDocuments) {
  const ZibboQuestEventConfig config;
  const DateTime now = DateTime::Utc(2025, 6, 2, 12, 0);
  ZibboQuestEventSaveData document;
  document.State = State::Active;
  // Zero stands for a count that was never settled; the snapshot below shows 7 rather than passing
  // the zero on.
  document.SelectedWinnerCount = 0;
  document.Participants = {
      {{"local-player", "Me", 0, true, 0, ZibboQuestParticipantStatus::Active, {}},
       {"b", "B", 1, false, 0, ZibboQuestParticipantStatus::Eliminated, 0}}};
  const auto active = ZibboQuestSnapshotBuilder::BuildSnapshot(document, config, now);
  EXPECT_EQ(active->SelectedWinnerCount, 7);
  EXPECT_EQ(active->TotalSteps, 7);
  // Of the two participants, the eliminated one is not counted.
  EXPECT_EQ(active->PlayersRemaining, 1);
  EXPECT_FALSE(active->NextEligibleRunAtUtc);

  ZibboQuestEventConfig disabled;
  disabled.IsEnabled = false;
  // Switching the event off does not end a run under way; with no run, as below, the same config
  // makes the entry unavailable.
  EXPECT_EQ(ZibboQuestSnapshotBuilder::BuildSnapshot(document, disabled, now)->EntryState,
            State::Active);
  const auto none = ZibboQuestSnapshotBuilder::BuildAvailableSnapshot(disabled, now);
  EXPECT_EQ(none->EntryState, State::Unavailable);
  EXPECT_FALSE(none->NextEligibleRunAtUtc);
  EXPECT_TRUE(none->IsNextRunAfterClosedDays);

  // A second participant with the id "b" makes the document invalid, and the builder throws rather
  // than choosing one of them.
  document.Participants.push_back(document.Participants[1]);
  EXPECT_THROW(ZibboQuestSnapshotBuilder::BuildSnapshot(document, config, now),
               InvalidOperationError);
}

}  // namespace
}  // namespace pondero
