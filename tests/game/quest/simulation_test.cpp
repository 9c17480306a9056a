/*
 * Pins the quest simulation to fixed numbers, so that a change in arithmetic or in the order of
 * draws shows up here. A run id and start time become a seed, the seed starts the number
 * generator, and the generator's draws decide how many opponents win and how many drop at each
 * step. A separate strategy turns one step's count into changes for named opponents, without
 * drawing. Where a test must choose the draws itself, a scripted provider takes the generator's
 * place.
 */
#include <gtest/gtest.h>

#include "game/quest/service/opponent_simulation.h"
#include "game/quest/service/participant_profiles.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class QuestSimulationTest : public EngineTest {};

// Gives the draws it was told, then zeros.
class ScriptedRandom final : public IZibboQuestRandomProvider {
 public:
  // Values must stay below 1, as a real generator's do: a draw of 1.0 over 1 to 10 would give 11.
  explicit ScriptedRandom(std::vector<double> values) : _values(std::move(values)) {}
  double NextDouble() override { return Next(); }
  int NextIntInclusive(int min, int max) override {
    // The range counts both ends: a draw of 0.5 over 1 to 10 gives 1 + 5 = 6.
    return min + static_cast<int>(Next() * (max + 1 - min));
  }
  // Goes on counting after the script has run out, so a test can tell how many numbers were taken.
  int draws = 0;

 private:
  double Next() {
    return draws < static_cast<int>(_values.size()) ? _values[draws++] : (draws++, 0.0);
  }
  std::vector<double> _values;
};

// Built from the default configuration, so a new default there moves the numbers of the worked
// example too.
ZibboQuestOpponentEliminationPlanRequest DefaultRequest() {
  const ZibboQuestEventConfig config;
  return {config.TotalParticipants, config.TotalSteps, config.EliminationSpreadMultiplier,
          config.WinnerProbabilities};
}

TEST_F(QuestSimulationTest, TheGeneratorAndTheSeedGiveTheirKnownNumbers) {
  SystemZibboQuestRandomProvider zero(0);
  EXPECT_EQ(zero.NextRaw(), 1559595546);
  // The same first draw as a fraction: 1559595546 / 2147483647 is about 0.72624.
  EXPECT_DOUBLE_EQ(SystemZibboQuestRandomProvider(0).NextDouble(), 0.7262432699679598);
  // The number can be reached by hand: from 17, multiply by 31 and add each character's code (624,
  // 19442, 602801), then once more with zero ticks.
  EXPECT_EQ(ZibboQuestRunSeed::Create("abc", DateTime(0)), 18686831);
  EXPECT_EQ(ZibboQuestRunSeed::Create("", DateTime(0)), 527);
  // The kind of the date does not enter the seed, only its ticks.
  EXPECT_EQ(ZibboQuestRunSeed::Create("abc", DateTime(0, DateTimeKind::Utc)), 18686831);
  // A range of one number is allowed; one whose ends are crossed throws.
  EXPECT_EQ(SystemZibboQuestRandomProvider(1).NextIntInclusive(3, 3), 3);
  EXPECT_THROW(SystemZibboQuestRandomProvider(1).NextIntInclusive(5, 4), OutOfRangeError);
}

TEST_F(QuestSimulationTest, ThePlanOfTheWorkedExample) {
  SystemZibboQuestRandomProvider random(ZibboQuestRunSeed::Create("abc", DateTime(0)));
  const auto plan = ZibboQuestOpponentEliminationPlanGenerator().Generate(DefaultRequest(), random);
  EXPECT_EQ(plan.SelectedWinnerCount, 8);
  // The steps add up to 92, which with the 8 winners makes the 100 participants.
  EXPECT_EQ(plan.EliminatedPerStep, List<int>({37, 6, 15, 23, 2, 7, 2}));
  EXPECT_EQ(plan.TotalEliminated, 92);
}

TEST_F(QuestSimulationTest, PlansAtTheirEdges) {
  ZibboQuestOpponentEliminationPlanGenerator generator;
  auto request = DefaultRequest();
  // Each row is a winner count and its chance. Rows with no chance must never be picked, even by a
  // draw of exactly 0.
  request.WinnerProbabilities = {{{1, 0}, {5, 0}, {100, 100}}};
  ScriptedRandom all({0.0});
  const auto everyone = generator.Generate(request, all);
  EXPECT_EQ(everyone.SelectedWinnerCount, 100);  // x = 0 is not below a running total of 0.
  EXPECT_EQ(everyone.EliminatedPerStep, List<int>({0, 0, 0, 0, 0, 0, 0}));
  // With nobody left to drop, no shares are drawn: the one draw picked the winner count.
  EXPECT_EQ(all.draws, 1);

  request.WinnerProbabilities = {{{97, 100}}};
  request.TotalSteps = 5;  // Three to drop over five steps: shares of 0 still drop one each.
  // The scripted number picks the only row; the draws after it are zeros, which is what makes the
  // shares 0.
  ScriptedRandom few({0.5});
  EXPECT_EQ(generator.Generate(request, few).EliminatedPerStep, List<int>({1, 1, 1, 0, 0}));

  request.EliminationSpreadMultiplier = 0;
  EXPECT_THROW(generator.Generate(request, few), InvalidOperationError);
}

TEST_F(QuestSimulationTest, TheFirstIdsDropOutAndTheRestClimb) {
  ZibboQuestOpponentSimulationContext context;
  // Listed with b before a, to show that the id decides and not the place in the list. The
  // eliminated d yields no change.
  context.Opponents = {{{"b", 2, ZibboQuestParticipantStatus::Active},
                        {"a", 2, ZibboQuestParticipantStatus::Active},
                        {"c", 7, ZibboQuestParticipantStatus::Active},
                        {"d", 1, ZibboQuestParticipantStatus::Eliminated}}};
  context.NewLocalStep = 3;
  context.OpponentEliminationsForCurrentStep = 1;
  DeterministicZibboQuestOpponentSimulationStrategy strategy;
  const auto changes = strategy.Simulate(context).Changes;
  ASSERT_EQ(changes.Count(), 3);
  EXPECT_EQ(changes[0].ParticipantId, "a");
  EXPECT_TRUE(changes[0].Eliminated);
  EXPECT_EQ(changes[0].EliminatedStep, 3);
  // This is b, climbing from 2 to the local player's new step.
  EXPECT_EQ(changes[1].NewStep, 3);
  EXPECT_TRUE(changes[1].Advanced);
  EXPECT_EQ(changes[2].NewStep, 7);  // Already at the top.
  EXPECT_FALSE(changes[2].Advanced);

  // More eliminations than active opponents: all three go, and nothing is made up for the other
  // seven.
  context.OpponentEliminationsForCurrentStep = 10;
  for (const auto& change : strategy.Simulate(context).Changes) EXPECT_TRUE(change.Eliminated);
  // After a continue the opponents stand still, even with eliminations still asked for.
  context.UsedContinue = true;
  EXPECT_TRUE(strategy.Simulate(context).Changes.empty());
}

TEST_F(QuestSimulationTest, OpponentsAreTheSameForTheSameRun) {
  SimulatedZibboQuestOpponentProfileProvider provider(
      ZibboQuestOpponentNicknamePool::CreateDefault(), 12);
  const DateTime start = DateTime::Utc(2025, 6, 2, 12, 0);
  const auto first = Await(provider.GetOpponentProfilesAsync({99, "run", start}, {}));
  const auto again = Await(provider.GetOpponentProfilesAsync({99, "run", start}, {}));
  const auto other = Await(provider.GetOpponentProfilesAsync({99, "other", start}, {}));
  ASSERT_EQ(first.Count(), 99);
  EXPECT_EQ(first[0].ParticipantId, "opponent-001");
  EXPECT_EQ(first[98].ParticipantId, "opponent-099");
  std::map<std::string, int> uses;
  // Gathered over all opponents, since two runs may well give a single place the same name.
  bool differs = false;
  for (int i = 0; i < 99; ++i) {
    EXPECT_EQ(first[i].Nickname, again[i].Nickname);
    EXPECT_EQ(first[i].AvatarIndex, again[i].AvatarIndex);
    EXPECT_LT(first[i].AvatarIndex, 12);
    differs |= first[i].Nickname != other[i].Nickname;
    uses[first[i].Nickname]++;
  }
  EXPECT_TRUE(differs);
  // Names repeat among 99 opponents, but evenly: one is used five times, another four.
  EXPECT_EQ(uses["Ava"], 5);
  EXPECT_EQ(uses["Can"], 4);
  EXPECT_TRUE(Await(provider.GetOpponentProfilesAsync({0, "run", start}, {})).empty());
  // An empty pool has a fallback name instead of an index out of range.
  EXPECT_EQ(ZibboQuestOpponentNicknamePool({}).ResolveNickname(3), "Player");
}

}  // namespace
}  // namespace pondero
