/*
 * Offers the arena's steps at a flow stop, with what differs between steps passed in as functions
 * instead of written as subclasses. A step answers at once whether a stop's reason and host suit
 * it, while finding out whether it has something to show, and showing it, are tasks that can be
 * cancelled. The level bridge calls CreateDefault when it is enabled, registers each step it gets
 * back, and disposes of those registrations when it is disabled.
 */
#pragma once

#include <functional>
#include <memory>

#include "game/arena/flow/post_level_queue.h"
#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

class ZibboArenaBoardAutoOpen;

// Shows what the arena has due through the current screens, and marks what opened.
class ZibboArenaDueScreens {
 public:
  // Both arguments are functions, not objects, so a caller can hand over whichever service and
  // screens are current at the moment of the call.
  ZibboArenaDueScreens(std::function<ZibboArenaServicePtr()> service,
                       std::function<std::shared_ptr<IZibboArenaScreens>()> screens);
  Task<ZibboArenaScreenHandle> ShowScoreAsync(ZibboArenaScreenHost host, CancellationToken token);
  Task<ZibboArenaScreenHandle> ShowResultAsync(ZibboArenaScreenHost host, CancellationToken token);
  Task<ZibboArenaScreenHandle> ShowIntroAsync(ZibboArenaScreenHost host, CancellationToken token);
  // Marks the unshown level result as shown, unseen: the level end has no icon to fly it to.
  void SpendScore();

 private:
  static Task<> LogFaultAsync(Task<> closed);
  std::function<ZibboArenaServicePtr()> _service;
  std::function<std::shared_ptr<IZibboArenaScreens>()> _screens;
};

// One of the arena's four steps at a stop.
class ZibboArenaFlowStopStep final : public IFlowStopStep {
 public:
  using IsDue = std::function<Task<bool>(const FlowStopContext&, const ZibboArenaSnapshot&)>;
  using Show =
      std::function<Task<ZibboArenaScreenHandle>(const FlowStopContext&, CancellationToken)>;

  ZibboArenaFlowStopStep(std::string id, int priority, FlowStopStepKind kind, bool isIntro,
                         std::function<bool(FlowStopReason)> allowsReason,
                         std::function<bool(FlowStopHostKind)> allowsHost, IsDue isDue, Show show,
                         std::function<Task<ZibboArenaSnapshot>()> readSnapshotAsync,
                         std::function<void(const FlowStopContext&)> noteArrival,
                         std::string endsOnPageId = {});

  std::string Id() const override { return _id; }
  int Priority() const override { return _priority; }
  FlowStopStepKind Kind() const override { return _kind; }
  bool IsIntro() const override { return _isIntro; }
  std::string EndsOnPageId() const override { return _endsOnPageId; }
  // Asks the stored function on each call, here and for the host below. An empty std::function
  // throws when called, so both must be set.
  bool AllowsReason(FlowStopReason reason) const override { return _allowsReason(reason); }
  bool AllowsHost(FlowStopHostKind host) const override { return _allowsHost(host); }
  Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken token) override;
  Task<bool> ShowAsync(FlowStopContext context, CancellationToken token) override;

 private:
  std::string _id;
  int _priority;
  FlowStopStepKind _kind;
  bool _isIntro;
  std::function<bool(FlowStopReason)> _allowsReason;
  std::function<bool(FlowStopHostKind)> _allowsHost;
  // The due check receives a snapshot along with the context. _show gets only the context and a
  // token, so anything else it needs must be captured in the function.
  IsDue _isDue;
  Show _show;
  std::function<Task<ZibboArenaSnapshot>()> _readSnapshotAsync;
  std::function<void(const FlowStopContext&)> _noteArrival;
  std::string _endsOnPageId;
};

namespace ZibboArenaFlowStopSteps {
// Also the level bridge's limit for a late win: a counted outcome that takes 1.5 seconds or longer
// asks for a deferred stop.
inline constexpr double WIN_WAIT_SECONDS = 1.5;
// These ids are const char pointers, so compare them as strings; == between two of them compares
// addresses.
inline constexpr auto SCORE_ID = "zibbo_arena_score";
inline constexpr auto RESULT_ID = "zibbo_arena_result";
inline constexpr auto START_ID = "zibbo_arena_start";
inline constexpr auto BOARD_ID = "zibbo_arena_board";

std::vector<FlowStopStepPtr> Create(std::shared_ptr<ZibboArenaDueScreens> dueScreens,
                                    std::shared_ptr<ZibboArenaBoardAutoOpen> boardAutoOpen,
                                    std::function<Task<ZibboArenaSnapshot>()> readSnapshotAsync,
                                    std::shared_ptr<ZibboArenaStopArrival> arrival);
std::vector<FlowStopStepPtr> CreateDefault();
// Once the latest win and its rank have been read, or the wait has run out.
Task<ZibboArenaSnapshot> ReadSnapshotAfterWinWaitAsync(
    std::shared_ptr<ZibboArenaStopArrival> arrival);
bool IsOnTheBoardsRoute(const FlowStopContext& context);
ZibboArenaScreenHost ScreenHostOf(const FlowStopContext& context);
}  // namespace ZibboArenaFlowStopSteps

}  // namespace pondero
