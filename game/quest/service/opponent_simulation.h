#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "game/quest/model/quest_config.h"
#include "game/quest/model/quest_state.h"

// The simulated opponents: a seeded draw at the start of a run decides how many win and how many
// drop out at each step, and after each level result that many are eliminated and the rest climb.
namespace pondero {

class IZibboQuestRandomProvider {
 public:
  virtual ~IZibboQuestRandomProvider() = default;
  virtual double NextDouble() = 0;  // In [0, 1).
  virtual int NextIntInclusive(int minInclusive, int maxInclusive) = 0;
};

// Knuth's subtractive generator in its common 56-entry form, so that one seed gives the same run
// wherever it is drawn.
class SystemZibboQuestRandomProvider final : public IZibboQuestRandomProvider {
 public:
  explicit SystemZibboQuestRandomProvider(int seed);
  double NextDouble() override { return NextRaw() * (1.0 / 2147483647.0); }
  int NextIntInclusive(int minInclusive, int maxInclusive) override;
  int NextRaw();

 private:
  std::array<int, 56> _state{};
  int _first = 0, _second = 21;
};

namespace ZibboQuestRunSeed {
int Create(const std::string& runId, DateTime runStartedAtUtc);
inline int CreateWithSalt(const std::string& runId, DateTime runStartedAtUtc, int salt) {
  return Create(runId, runStartedAtUtc) ^ salt;
}
}  // namespace ZibboQuestRunSeed

struct ZibboQuestOpponentEliminationPlanRequest {
  int TotalParticipants = 0, TotalSteps = 0;
  double EliminationSpreadMultiplier = 0;
  ZibboQuestWinnerTable WinnerProbabilities;
};

struct ZibboQuestOpponentEliminationPlan {
  ZibboQuestOpponentEliminationPlan(int selectedWinnerCount, List<int> eliminatedPerStep);
  int SelectedWinnerCount;
  // Entry i: the opponents that drop out when the player leaves step i.
  List<int> EliminatedPerStep;
  int TotalEliminated = 0;
};

class ZibboQuestOpponentEliminationPlanGenerator {
 public:
  // Throws InvalidOperationError for a request that a sanitised configuration never makes.
  ZibboQuestOpponentEliminationPlan Generate(
      const ZibboQuestOpponentEliminationPlanRequest& request,
      IZibboQuestRandomProvider& random) const;
};

struct ZibboQuestSimulationParticipantState {
  std::string ParticipantId;
  int CurrentStep = 0;
  ZibboQuestParticipantStatus Status = ZibboQuestParticipantStatus::Active;
};

struct ZibboQuestOpponentSimulationContext {
  ZibboQuestEventConfig Config;
  List<ZibboQuestSimulationParticipantState> Opponents;
  ZibboQuestLevelResultType LevelResultType = ZibboQuestLevelResultType::Passed;
  bool UsedContinue = false;
  int PreviousLocalStep = 0, NewLocalStep = 0;
  int OpponentEliminationsForCurrentStep = 0;
};

struct ZibboQuestOpponentSimulationChange {
  std::string ParticipantId;
  int NewStep = 0;
  ZibboQuestParticipantStatus NewStatus = ZibboQuestParticipantStatus::Active;
  std::optional<int> EliminatedStep;
  bool Advanced = false, Eliminated = false;
};

struct ZibboQuestOpponentSimulationResult {
  List<ZibboQuestOpponentSimulationChange> Changes;
};

class IZibboQuestOpponentSimulationStrategy {
 public:
  virtual ~IZibboQuestOpponentSimulationStrategy() = default;
  virtual ZibboQuestOpponentSimulationResult Simulate(
      const ZibboQuestOpponentSimulationContext& context) = 0;
};

// Which opponents drop out is fixed by the order of their ids: no draw is made during a run.
class DeterministicZibboQuestOpponentSimulationStrategy final
    : public IZibboQuestOpponentSimulationStrategy {
 public:
  ZibboQuestOpponentSimulationResult Simulate(
      const ZibboQuestOpponentSimulationContext& context) override;
};

namespace ZibboQuestShuffleUtility {
// Fisher-Yates from the end: n - 1 draws for n items.
template <class T>
void Shuffle(List<T>& items, IZibboQuestRandomProvider& random) {
  for (int i = items.Count() - 1; i >= 1; --i) {
    const int j = random.NextIntInclusive(0, i);
    if (j != i) std::swap(items[i], items[j]);
  }
}
}  // namespace ZibboQuestShuffleUtility

}  // namespace pondero
