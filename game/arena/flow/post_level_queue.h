#pragma once

#include <optional>

#include "game/arena/flow/arena_screens.h"
#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

// The pure rules of what the arena has due at a stop.
namespace ZibboArenaFlowStopRules {
std::optional<ZibboArenaLevelResultData> ScoreToShow(const ZibboArenaSnapshot* snapshot);
bool IsResultDue(const ZibboArenaSnapshot* snapshot);
std::optional<ZibboArenaPendingReward> EntryBonusOf(const ZibboArenaSnapshot* snapshot);
bool IsIntroDue(const ZibboArenaSnapshot* snapshot);
bool IsBoardDue(const ZibboArenaSnapshot* snapshot, bool offline);
}  // namespace ZibboArenaFlowStopRules

// The latest won main level's outcome, and a wait that ends once it and the rank read after it
// are done. In memory only.
namespace ZibboArenaPostLevelQueue {
using Win = Task<std::optional<ZibboArenaWinOutcome>>;
void Store(Win win);
Win LatestWin();
Task<> LatestWinAndRank();
// Never fails.
Task<> WinThenRankAsync(Win win);
void ClearStaticState();
}  // namespace ZibboArenaPostLevelQueue

// Notes each stop's arrival once, starts a bounded wait for the latest win, and then asks for a
// maintenance pass (home) or spends the level's score (level end).
class ZibboArenaStopArrival {
 public:
  ZibboArenaStopArrival(std::function<void(const std::string&)> requestMaintenance,
                        std::function<Task<>()> latestWin,
                        std::function<Task<>(double seconds)> delayAsync,
                        double winWaitLimitSeconds, std::function<void()> spendLevelScore);

  void Note(const std::optional<FlowStopContext>& context);
  Task<> WinWait = CompletedTask();

 private:
  Task<> StartWinWait();
  std::function<void(const std::string&)> _requestMaintenance;
  std::function<Task<>()> _latestWin;
  std::function<Task<>(double)> _delayAsync;
  double _limit;
  std::function<void()> _spendLevelScore;
  std::optional<int64_t> _lastStop;
};

}  // namespace pondero
