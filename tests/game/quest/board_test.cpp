/*
 * Tests which steps and avatars the quest board shows, when avatars appear while players are being
 * found, and how countdowns are written. The board tests build a snapshot with Run, change what
 * the case needs and create view states for two phases: TransitionStart, before the change is
 * played out, and Settled, after it. Steps count from 1 in a snapshot but from 0 in a view, so
 * step 3 there is index 2 here.
 */
#include <gtest/gtest.h>

#include "game/quest/ui/board_view_state.h"
#include "game/quest/ui/countdown_format.h"
#include "game/quest/ui/reveal_planner.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using Phase = ZibboQuestBoardRenderPhase;
using Role = ZibboQuestBoardParticipantRole;

class QuestBoardTest : public EngineTest {
 protected:
  // The player on `step` of 7 among `opponents` active opponents "o00", "o01"...
  static ZibboQuestSnapshot Run(int step, int opponents) {
    ZibboQuestSnapshot snapshot;
    snapshot.EntryState = ZibboQuestEntryState::Active;
    snapshot.TotalSteps = 7;
    snapshot.LocalPlayerStep = step;
    // The player comes first in the list, so opponent i is found at index i + 1.
    snapshot.Participants.push_back({{"local-player", "Me", 0}, true, step});
    for (int i = 0; i < opponents; ++i)
      snapshot.Participants.push_back({{fmt::format("o{:02}", i), "O", 0}, false, step});
    return snapshot;
  }
  static List<int> Visible(const ZibboQuestBoardViewState& view) {
    List<int> steps;
    for (const auto& step : view.Steps)
      if (step.IsVisible) steps.push_back(step.StepIndex);
    return steps;
  }
};

TEST_F(QuestBoardTest, StepsAtAndAboveThePlayerStand) {
  auto snapshot = Run(3, 0);
  const auto settled = ZibboQuestBoardViewState::Create(snapshot, Phase::Settled);
  // The last of the seven steps is the prize, which leaves six to stand on.
  EXPECT_EQ(settled.Steps.Count(), 6);
  // Step 3 is index 2, and the two steps below it are gone.
  EXPECT_EQ(Visible(settled), List<int>({2, 3, 4, 5}));
  EXPECT_TRUE(settled.Steps[2].IsCurrent);
  // A player on step 0 has not reached the first step, hence -1.
  EXPECT_EQ(ZibboQuestBoardViewState::Create(Run(0, 0), Phase::Settled).LocalPlayerVisualStep, -1);
  const auto top = ZibboQuestBoardViewState::Create(Run(7, 0), Phase::Settled);
  EXPECT_EQ(top.LocalPlayerVisualStep, 6);  // On the prize.
  EXPECT_TRUE(Visible(top).empty());

  // The player goes from step 2 to 3 and step 2 is destroyed. When the transition starts, the view
  // still has the player at index 1, on a step that is visible though already marked as completed
  // and destroyed. Once settled, that step is hidden.
  snapshot.LatestTransition = {2, 3, 2, {"local-player"}, {}, true};
  const auto start = ZibboQuestBoardViewState::Create(snapshot, Phase::TransitionStart);
  EXPECT_EQ(start.LocalPlayerVisualStep, 1);
  EXPECT_EQ(start.DestroyedStep, 1);
  EXPECT_TRUE(start.Steps[1].IsVisible && start.Steps[1].IsCompleted && start.Steps[1].IsDestroyed);
  EXPECT_FALSE(ZibboQuestBoardViewState::Create(snapshot, Phase::Settled).Steps[1].IsVisible);

  snapshot.LatestTransition = {6, 7, 7, {}, {}, true};
  EXPECT_FALSE(ZibboQuestBoardViewState::Create(snapshot, Phase::Settled).DestroyedStep);
  // A snapshot left at its defaults still yields one step.
  EXPECT_EQ(ZibboQuestBoardViewState::Create(ZibboQuestSnapshot{}, Phase::Settled).Steps.Count(),
            1);
}

TEST_F(QuestBoardTest, TwentyAvatarsAtMost) {
  auto snapshot = Run(2, 100);
  for (auto& p : snapshot.Participants) p.AdvancedInLatestTransition = p.ParticipantId() == "o50";
  const auto settled = ZibboQuestBoardViewState::Create(snapshot, Phase::Settled);
  // The player and 14 of the 100 opponents.
  ASSERT_EQ(settled.Participants.Count(), 15);
  EXPECT_EQ(settled.Participants[0].Role, Role::LocalPlayer);
  EXPECT_EQ(settled.Participants[1].Participant.ParticipantId(),
            "o50");  // Who just advanced, first.
  EXPECT_EQ(settled.Participants[2].Participant.ParticipantId(), "o00");
  // The cluster index counts the opponents from 0 and leaves out the player, so the fourteenth has
  // 13.
  EXPECT_EQ(settled.Participants[14].ClusterIndex, 13);

  snapshot.LatestTransition = {1, 2, 1, {}, {}, true};
  // These are o70 to o99. Of the thirty, just the first five get a place, after the fifteen who
  // are still in: 15 + 5 = 20.
  for (int i = 70; i < 100; ++i) {
    snapshot.Participants[i + 1].Status = ZibboQuestParticipantStatus::Eliminated;
    snapshot.Participants[i + 1].EliminatedInLatestTransition = true;
  }
  const auto start = ZibboQuestBoardViewState::Create(snapshot, Phase::TransitionStart);
  ASSERT_EQ(start.Participants.Count(), 20);
  EXPECT_EQ(start.Participants[15].Role, Role::EliminatedRepresentative);
  EXPECT_EQ(start.Participants[15].Participant.ParticipantId(), "o70");
  EXPECT_EQ(start.Participants[19].TargetStep, 0);  // On the destroyed step.
}

TEST_F(QuestBoardTest, ALostRunTakesFiveOpponentsDownWithThePlayer) {
  // The snapshot marks the player alone as eliminated. The view itself picks the first five
  // opponents, o00 to o04, to fall along.
  auto snapshot = Run(3, 20);
  snapshot.EntryState = ZibboQuestEntryState::Cooldown;
  snapshot.RunEndReason = ZibboQuestRunEndReason::Failed;
  snapshot.Participants[0].Status = ZibboQuestParticipantStatus::Eliminated;
  snapshot.Participants[0].EliminatedInLatestTransition = true;
  snapshot.LatestTransition = {3, 3, 3, {}, {"local-player"}, false};
  const auto start = ZibboQuestBoardViewState::Create(snapshot, Phase::TransitionStart);
  ASSERT_EQ(start.Participants.Count(), 20);
  // The opponents who stay come first, from o05 on, then the player at index 14, and then the five
  // who fall, from index 15.
  EXPECT_EQ(start.Participants[0].Participant.ParticipantId(), "o05");
  EXPECT_EQ(start.Participants[14].Role, Role::LocalPlayerEliminated);
  EXPECT_EQ(start.Participants[14].TargetStep, 2);
  EXPECT_EQ(start.Participants[15].Participant.ParticipantId(), "o00");
  const auto settled = ZibboQuestBoardViewState::Create(snapshot, Phase::Settled);
  // The player and the five are gone. Of the 15 opponents left, 14 have a place.
  EXPECT_EQ(settled.Participants.Count(), 14);
  EXPECT_EQ(settled.Participants[0].Participant.ParticipantId(), "o05");
}

TEST_F(QuestBoardTest, TheRevealClimbsToEveryPlayer) {
  EngineZibboQuestUniformRandom random;
  const auto plan = ZibboQuestFindingPlayersRevealPlanner::Create(100, 10, 3.5f, 0.25f, random);
  // The plan is drawn at random, so the number of steps is checked as a range and the rest by
  // rules that hold for any draw.
  EXPECT_GE(plan.Steps.Count(), 25);
  EXPECT_LE(plan.Steps.Count(), 40);
  EXPECT_EQ(plan.Steps.front().StartTimeSeconds, 0);
  // The last 0.25 of the 3.5 seconds stay free, so the last step starts at 3.25.
  EXPECT_FLOAT_EQ(plan.Steps.back().StartTimeSeconds, 3.25f);
  EXPECT_EQ(plan.Steps.back().VisibleCount, 100);
  int slot = 0, visible = 0;
  float time = 0;
  for (const auto& step : plan.Steps) {
    EXPECT_GE(step.VisibleCount, visible);
    EXPECT_GE(step.StartTimeSeconds, time);
    // A negative slot marks a step that raises the count without filling a slot. The other steps
    // fill slots 0 to 9 in order, once each.
    if (step.AvatarSlotIndex >= 0) EXPECT_EQ(step.AvatarSlotIndex, slot++);
    visible = step.VisibleCount;
    time = step.StartTimeSeconds;
  }
  EXPECT_EQ(slot, 10);

  const auto one = ZibboQuestFindingPlayersRevealPlanner::Create(1, 5, 3.5f, 0.25f, random);
  ASSERT_EQ(one.Steps.Count(), 1);
  // A single player appears at the end of the reveal, not at its start.
  EXPECT_FLOAT_EQ(one.Steps[0].StartTimeSeconds, 3.25f);
  EXPECT_TRUE(
      ZibboQuestFindingPlayersRevealPlanner::Create(0, 5, 3.5f, 0.25f, random).Steps.empty());
  // The 25 to 40 steps of the first plan are no fixed limits: ten players give fewer, and fifty
  // slots give more.
  EXPECT_LT(
      ZibboQuestFindingPlayersRevealPlanner::Create(10, 10, 3.5f, 0.25f, random).Steps.Count(), 25);
  EXPECT_GT(
      ZibboQuestFindingPlayersRevealPlanner::Create(50, 50, 3.5f, 0.25f, random).Steps.Count(), 40);
}

TEST_F(QuestBoardTest, CountdownsRoundDown) {
  const DateTime now = DateTime::Utc(2025, 6, 2, 12, 0);
  using ZibboQuestCountdownFormatter::Format;
  EXPECT_EQ(Format(now, now.AddMinutes(90)), "01:30:00");
  // Hours do not roll over into days, and they may take three digits.
  EXPECT_EQ(Format(now, now.AddHours(26)), "26:00:00");
  EXPECT_EQ(Format(now, now.AddHours(123)), "123:00:00");
  // Parts of a second are cut off, so the display reaches zero while 0.4 seconds remain.
  EXPECT_EQ(Format(now, now.AddSeconds(1.5)), "00:00:01");
  EXPECT_EQ(Format(now, now.AddSeconds(0.4)), "00:00:00");
  // Without an end time there is nothing to count down to, and the text is empty.
  EXPECT_EQ(Format(now, std::nullopt), "");
}

}  // namespace
}  // namespace pondero
