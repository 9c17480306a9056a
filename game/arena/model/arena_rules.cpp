/*
 * Works out win points, path steps and rank rewards from the rules of a match, as functions that
 * keep no state. A win is worth the base score times the multiplier for the streak before it. Path
 * progress is the score less the entry points, and it is compared with running sums of the step
 * targets, so the reached count and the position inside the next step rest on the same sums.
 */
#include "game/arena/model/arena_rules.h"

#include <fmt/format.h>

#include <limits>

#include "engine/base/error.h"

namespace pondero {

int ZibboArenaScoring::LadderIndexForStreak(int ladderLength, int streak) {
  if (ladderLength <= 0) return -1;
  // With a ladder of 4, the streaks 0, 2 and 9 give the indexes 0, 2 and 3: the last multiplier
  // holds for longer streaks.
  return std::clamp(streak, 0, ladderLength - 1);
}

int ZibboArenaScoring::MultiplierForStreak(const ZibboArenaRules& rules, int streak) {
  const int index = LadderIndexForStreak(rules.Multipliers.Count(), streak);
  return index < 0 ? 0 : rules.Multipliers[index];
}

int64_t ZibboArenaScoring::PointsForWin(const ZibboArenaRules& rules, int streak) {
  // Widened before the multiplication, as the product of two ints may not fit in an int.
  return static_cast<int64_t>(rules.BaseScore) * MultiplierForStreak(rules, streak);
}

int64_t ZibboArenaPath::Progress(int64_t score, int64_t entryPoints) {
  return std::max<int64_t>(0, score - entryPoints);
}

int64_t ZibboArenaPath::SumTargets(const List<ZibboArenaPathStep>& steps, int count) {
  // Targets come from remote values: a sum that would overflow stays at the largest value.
  int64_t sum = 0;
  for (int i = 0; i < count && i < steps.Count(); ++i) {
    const int64_t target = steps[i].Target;
    if (target > 0 && sum > std::numeric_limits<int64_t>::max() - target) {
      return std::numeric_limits<int64_t>::max();
    }
    sum += target;
  }
  return sum;
}

int ZibboArenaPath::StepsReached(const ZibboArenaRules& rules, int64_t progress) {
  for (int i = 0; i < rules.PathSteps.Count(); ++i) {
    // With targets 10, 20 and 30 the sums are 10, 30 and 60, so progress 29 has reached one step
    // and progress 30 two.
    if (progress < SumTargets(rules.PathSteps, i + 1)) return i;
  }
  return rules.PathSteps.Count();
}

int64_t ZibboArenaPath::CumulativeTarget(const ZibboArenaRules& rules, int stepNumber) {
  if (stepNumber < 1 || stepNumber > rules.PathSteps.Count()) {
    throw OutOfRangeError(
        fmt::format("stepNumber ({}): The path has {} steps; step numbers start at 1.", stepNumber,
                    rules.PathSteps.Count()));
  }
  return SumTargets(rules.PathSteps, stepNumber);
}

ZibboArenaPathProgress ZibboArenaPath::Describe(const ZibboArenaRules& rules, int64_t progress) {
  progress = std::max<int64_t>(0, progress);
  const int reached = StepsReached(rules, progress), count = rules.PathSteps.Count();
  if (reached >= count) return {reached, count, 0, 0, 0};
  // With the same targets, progress 35 has reached 2 steps and stands 5 points into step 3, which
  // needs 30.
  return {reached, count, reached + 1, progress - SumTargets(rules.PathSteps, reached),
          rules.PathSteps[reached].Target};
}

ZibboArenaRewards ZibboArenaRankRewards::ForRank(const ZibboArenaRules& rules, int rank) {
  // Ranks start at 1, so an unknown rank given as 0, or one below the last rewarded place, earns
  // an empty list.
  if (rank < 1 || rank > rules.RankRewards.Count()) return {};
  return rules.RankRewards[rank - 1];
}

}  // namespace pondero
