/*
 * Draws the chances behind a run and applies them to the opponents. A run id and a start time
 * become a seed, the seed drives a repeatable generator, and Generate uses that generator to fix
 * the winner count and the eliminations for each step. Simulate then takes one step's count and
 * decides without any randomness who drops and who climbs. The same seed and request give the same
 * plan, so adding, removing or reordering draws changes the plans that existing seeds produce.
 */
#include "game/quest/service/opponent_simulation.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <numeric>

#include "game/quest/model/utf16.h"

namespace pondero {
namespace {

constexpr int kBig = 2147483647;
constexpr int kSeed = 161803398;

// The generator's arithmetic wraps around in 32 bits, as the one it follows does.
int Sub(int a, int b) {
  // Unsigned subtraction is defined to wrap, whereas overflow on a signed int is undefined
  // behaviour.
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int Add(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

SystemZibboQuestRandomProvider::SystemZibboQuestRandomProvider(int seed) {
  // INT32_MIN has no positive counterpart in an int, so abs would overflow on it.
  const int s = seed == INT32_MIN ? kBig : std::abs(seed);
  int mj = Sub(kSeed, s);
  _state[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the index visits each place from 1 to 54 once, in the order
    // 21, 42, 8 and so on. Place 55 was filled above.
    const int ii = 21 * i % 55;
    _state[ii] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Add(mk, kBig);
    mj = _state[ii];
  }
  for (int k = 0; k < 4; ++k) {
    for (int i = 1; i < 56; ++i) {
      // The partner index runs from 1 to 55 and skips 0: i = 1 reads place 32, i = 24 place 55 and
      // i = 25 place 1.
      _state[i] = Sub(_state[i], _state[1 + (i + 30) % 55]);
      if (_state[i] < 0) _state[i] = Add(_state[i], kBig);
    }
  }
}

int SystemZibboQuestRandomProvider::NextRaw() {
  // Both positions run in a circle through places 1 to 55; place 0 is not used.
  if (++_first >= 56) _first = 1;
  if (++_second >= 56) _second = 1;
  int r = Sub(_state[_first], _state[_second]);
  // Keeps the result below kBig, so that the scaled value in NextIntInclusive stays under 1.
  if (r == kBig) r--;
  if (r < 0) r = Add(r, kBig);
  _state[_first] = r;
  return r;
}

int SystemZibboQuestRandomProvider::NextIntInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive)
    throw OutOfRangeError("minInclusive: Minimum random bound cannot exceed maximum random bound.");
  // Widened to double before 1 is added, because the sum would overflow for the largest int. For
  // bounds 1 and 6 the range is 6, the scaled draw is cut to 0 through 5, and the result lies
  // between 1 and 6.
  const double range = static_cast<double>(maxInclusive) + 1 - minInclusive;
  return minInclusive + static_cast<int>(NextRaw() * (1.0 / kBig) * range);
}

// Folds the UTF-16 units of the id and then both halves of the ticks into one number, wrapping in
// 32 bits. For the id "ab" the hash goes 17, 624, 19442 before the ticks join. A change here gives
// saved runs another plan when theirs is drawn again.
int ZibboQuestRunSeed::Create(const std::string& runId, DateTime runStartedAtUtc) {
  uint32_t hash = 17;
  for (const uint16_t unit : Utf16Units(runId)) hash = hash * 31 + unit;
  const auto ticks = static_cast<uint64_t>(runStartedAtUtc.Ticks());
  return static_cast<int>(hash * 31 +
                          (static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32)));
}

ZibboQuestOpponentEliminationPlan::ZibboQuestOpponentEliminationPlan(int selectedWinnerCount,
                                                                     List<int> eliminatedPerStep)
    : SelectedWinnerCount(selectedWinnerCount), EliminatedPerStep(std::move(eliminatedPerStep)) {
  if (selectedWinnerCount < 1) throw OutOfRangeError("selectedWinnerCount");
  // Adds up the member, since the parameter has been moved from.
  TotalEliminated = std::accumulate(EliminatedPerStep.begin(), EliminatedPerStep.end(), 0);
}

ZibboQuestOpponentEliminationPlan ZibboQuestOpponentEliminationPlanGenerator::Generate(
    const ZibboQuestOpponentEliminationPlanRequest& request,
    IZibboQuestRandomProvider& random) const {
  if (request.TotalParticipants < 1)
    throw InvalidOperationError("total_participants must be greater than zero.");
  if (request.TotalSteps < 1) throw InvalidOperationError("total_steps must be greater than zero.");
  if (!(request.EliminationSpreadMultiplier > 0) ||
      !std::isfinite(request.EliminationSpreadMultiplier))
    throw InvalidOperationError("elimination_spread_multiplier must be a finite positive value.");
  if (const std::string error = ZibboQuestWinnerProbabilityValidator::Validate(
          request.WinnerProbabilities, request.TotalParticipants);
      !error.empty())
    throw InvalidOperationError(error);

  // The winner count: the first entry whose running total passes the draw.
  const double x = random.NextDouble() * 100;
  // Stands if no running total passes the draw. With chances of 50, 30 and 20, a draw of 62 fails
  // against 50 and passes at 80, so the second entry wins.
  int winners = request.WinnerProbabilities.back().WinnerCount;
  double total = 0;
  for (const ZibboQuestWinnerProbabilityEntry& entry : request.WinnerProbabilities) {
    total += entry.Probability;
    if (x < total) {
      winners = entry.WinnerCount;
      break;
    }
  }

  // Each step drops between 1 and the spread times an even share of the rest; the last, the rest.
  List<int> perStep;
  int remaining = request.TotalParticipants - winners;
  for (int i = 0; i < request.TotalSteps; ++i) {
    const int left = request.TotalSteps - i;
    int eliminated = 0;
    if (remaining >= 1) {
      if (left == 1) {
        eliminated = remaining;
      } else {
        const int share = remaining / left;
        // For 9 to drop in 3 steps with a spread of 2, the share is 3 and the first draw lies
        // between 1 and 6. If it is 4, then 5 remain over 2 steps, the share is 2 and the draw
        // lies between 1 and 4; if that is 1, the last step takes 4. When fewer remain than there
        // are steps, the share is 0 and one drops per step until none is left: 2 over 5 steps
        // gives 1, 1, 0, 0, 0.
        const int upper = std::min(
            remaining,
            std::max(1, static_cast<int>(std::floor(request.EliminationSpreadMultiplier * share))));
        eliminated = random.NextIntInclusive(1, upper);
      }
    }
    perStep.push_back(eliminated);
    remaining -= eliminated;
  }
  ZibboQuestOpponentEliminationPlan plan(winners, std::move(perStep));
  // Also catches a winner count above the number of participants: the steps then add up to 0 while
  // the expected number is negative.
  if (plan.TotalEliminated != request.TotalParticipants - winners)
    throw InvalidOperationError(
        fmt::format("Generated elimination plan is inconsistent. Expected {0}, actual {1}.",
                    request.TotalParticipants - winners, plan.TotalEliminated));
  return plan;
}

ZibboQuestOpponentSimulationResult DeterministicZibboQuestOpponentSimulationStrategy::Simulate(
    const ZibboQuestOpponentSimulationContext& context) {
  if (context.UsedContinue) return {};
  List<ZibboQuestSimulationParticipantState> active;
  for (const ZibboQuestSimulationParticipantState& opponent : context.Opponents)
    if (opponent.Status == ZibboQuestParticipantStatus::Active) active.push_back(opponent);
  // Sorted by id, so the outcome does not depend on the order in which the opponents are stored.
  std::ranges::stable_sort(active, {}, &ZibboQuestSimulationParticipantState::ParticipantId);
  const int eliminated =
      std::min(std::max(0, context.OpponentEliminationsForCurrentStep), active.Count());
  ZibboQuestOpponentSimulationResult result;
  for (int i = 0; i < active.Count(); ++i) {
    const ZibboQuestSimulationParticipantState& opponent = active[i];
    // The lowest ids drop. With a, b and c on step 2, one elimination and a pass to step 3, a is
    // eliminated at 3 while b and c climb to 3. After a failure on step 2, a is eliminated at 2
    // and the other two still climb.
    if (i < eliminated) {
      const int step = std::max(opponent.CurrentStep, context.NewLocalStep);
      result.Changes.push_back({opponent.ParticipantId, step,
                                ZibboQuestParticipantStatus::Eliminated, step, false, true});
    } else {
      // An opponent already on the top step stays there and is not reported as advanced.
      const int step = std::min(context.Config.TotalSteps, opponent.CurrentStep + 1);
      result.Changes.push_back({opponent.ParticipantId, step, ZibboQuestParticipantStatus::Active,
                                std::nullopt, step > opponent.CurrentStep, false});
    }
  }
  return result;
}

}  // namespace pondero
