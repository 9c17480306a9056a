#pragma once

#include <memory>

#include "game/flow/stops/flow_stop_step.h"
#include "game/quest/flow/entry_gate.h"

namespace pondero {

// The rules that the quest's four steps share.
namespace ZibboQuestFlowStopRules {
inline constexpr auto DAY_KEY_FORMAT = "yyyy-MM-dd'T'HH:mm'Z'";
// Only on the level end, or at home while the player comes back home after levels.
bool RunsIn(const FlowStopContext* context);
bool IsRewardDue(const ZibboQuestSnapshot* snapshot);
bool IsResultDue(const ZibboQuestSnapshot* snapshot);
bool IsBoardDue(const ZibboQuestSnapshot* snapshot);
bool IsStartStateDue(const ZibboQuestSnapshot* snapshot);
bool HasUnplayedTransition(const ZibboQuestSnapshot* snapshot);
// The quest day that holds the moment, as "2026-01-05T08:00Z".
std::string DayKey(const std::optional<ZibboQuestEventConfig>& config, DateTime utc);
}  // namespace ZibboQuestFlowStopRules

// One of the quest's steps: a row of fixed answers and the two questions a stop asks. The steps
// show no screen themselves; they start the quest's screen flow and let the stop watch it.
class ZibboQuestFlowStopStep final : public IFlowStopStep {
 public:
  using Question = AsyncFn<bool(FlowStopContext, CancellationToken)>;
  struct Row {
    std::string id;
    int priority;
    FlowStopStepKind kind;
    bool isIntro, takesOverRetry;
    std::string endsOnPageId;
    List<FlowStopReason> reasons;  // Empty for every reason.
  };

  ZibboQuestFlowStopStep(Row row, Question hasSomethingToShow, Question show);

  std::string Id() const override { return _row.id; }
  int Priority() const override { return _row.priority; }
  FlowStopStepKind Kind() const override { return _row.kind; }
  bool IsIntro() const override { return _row.isIntro; }
  std::string EndsOnPageId() const override { return _row.endsOnPageId; }
  bool TakesOverRetry() const override { return _row.takesOverRetry; }
  bool AllowsReason(FlowStopReason reason) const override {
    return _row.reasons.empty() || _row.reasons.Contains(reason);
  }
  bool AllowsHost(FlowStopHostKind) const override { return true; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken token) override;
  Task<bool> ShowAsync(FlowStopContext context, CancellationToken token) override;

 private:
  Row _row;
  Question _hasSomethingToShow, _show;
};

namespace ZibboQuestFlowStopSteps {
inline constexpr auto REWARD_STEP_ID = "zibbo_quest_reward";
inline constexpr auto RESULT_STEP_ID = "zibbo_quest_result";
inline constexpr auto START_STEP_ID = "zibbo_quest_start";
inline constexpr auto BOARD_STEP_ID = "zibbo_quest_board";

using ReadSnapshot = AsyncFn<ZibboQuestSnapshotPtr(CancellationToken)>;
using ShowWithHost = AsyncFn<void(ZibboQuestFlowDecision, AsyncFn<>, CancellationToken)>;

// What the four steps are made of: each can be given its own, as the tests do.
struct Operations {
  ReadSnapshot readSnapshotAsync;
  ShowWithHost showPostLevelResultSequenceAsync, showRewardAsync;
  std::shared_ptr<IZibboQuestEntryGate> entryGate;
  std::shared_ptr<IZibboQuestTimeProvider> timeProvider;
  AsyncFn<bool(CancellationToken)> canReadProfileAsync;
  AsyncFn<ZibboQuestEventConfig(CancellationToken)> readConfigAsync;
  AsyncFn<void(std::string, std::function<void()>, CancellationToken)> openStartAsync;
  AsyncFn<void(ZibboQuestFlowDecision, CancellationToken)> showDecisionAsync;
};

// In the order reward, result, start, board.
List<std::shared_ptr<ZibboQuestFlowStopStep>> Create(Operations operations);
List<std::shared_ptr<ZibboQuestFlowStopStep>> CreateDefault();

// A flow started by a step runs on its own: its failure is logged, never handed to the stop.
Task<> RunLoggedAsync(std::string stepId, AsyncFn<> flow);
// Brings the host back at most once for a step.
AsyncFn<> ReturnToHostOf(const FlowStopContext& context);
AsyncFn<> FinishOnHostOf(const FlowStopContext& context);
// Waits for the level that just ended to be counted, so that no step decides on what came before.
Task<ZibboQuestSnapshotPtr> ReadSnapshotAfterLatestSubmissionAsync(CancellationToken token);
Task<bool> CanReadProfileAsync(CancellationToken token);
}  // namespace ZibboQuestFlowStopSteps

}  // namespace pondero
