/*
 * Loads the solutions of level 1 and checks how they are divided into stages, which gesture
 * decides a stage, and how its timing can be changed. The expected lines repeat that level's real
 * solution, so a change there must be made here too.
 */
#include "tools/play/stage_solution.h"

#include <gmock/gmock.h>

namespace pondero::play {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> Texts(const Script& lines) {
  std::vector<std::string> texts;
  for (const Line& line : lines) texts.push_back(Text(line));
  return texts;
}

TEST(StageSolutionTest, TakesAStagesLinesAndShiftsItsDecidingGesture) {
  const StageSolution solution = LoadStageSolution(1, 2);
  EXPECT_EQ(Text(solution.lines[solution.deciding]), "tap juiceTouchers[0]");
  EXPECT_DOUBLE_EQ(solution.DecidingDelay(), 1.2);
  // The argument is the new delay before the deciding gesture, not an addition to the old one: the
  // last wait reads 0.05, not 1.25, and the earlier waits keep their 1.2.
  EXPECT_THAT(
      Texts(solution.Shifted(0.05)),
      ElementsAre("tap normalTouchers[0]", "expect mistake 1", "drag normalTouchers[0] mouth",
                  "wait 1.2", "drag normalTouchers[1] mouth", "wait 1.2",
                  "drag normalTouchers[2] mouth", "wait 0.05", "tap juiceTouchers[0]",
                  "expect complete"));
  EXPECT_THAT(Texts(LoadStageSolution(1, 1).lines),
              ElementsAre("tap correctToucher", "expect complete"));
  // Nothing precedes the only gesture, so its delay is 0.
  EXPECT_EQ(LoadStageSolution(1, 1).DecidingDelay(), 0);
}

TEST(StageSolutionTest, AStageThatSolvePlayDoesNotWinIsAFailure) {
  EXPECT_THAT([] { LoadStageSolution(1, 4); },
              testing::ThrowsMessage<Failure>(HasSubstr("solves 3 stages, not stage 4")));
}

}  // namespace
}  // namespace pondero::play
