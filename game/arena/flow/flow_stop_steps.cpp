/*
 * Shows the arena's score, result, intro and board at the stops of the game flow.
 * ZibboArenaDueScreens reads a snapshot, opens a screen if it is due and marks it as shown, so
 * that it does not come twice. ZibboArenaFlowStopStep wraps one such screen with its rules for
 * reason, host and being due. Create builds the four steps around one shared arrival: a step first
 * notes the stop there, then reads the snapshot, which by default waits for the arrival's WinWait.
 */
#include "game/arena/flow/flow_stop_steps.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "game/arena/flow/board_opener.h"
#include "game/arena/flow/maintenance_runner.h"
#include "game/flow/stops/flow_stop_types.h"

namespace pondero {

namespace Rules = ZibboArenaFlowStopRules;

ZibboArenaDueScreens::ZibboArenaDueScreens(
    std::function<ZibboArenaServicePtr()> service,
    std::function<std::shared_ptr<IZibboArenaScreens>()> screens)
    : _service(std::move(service)), _screens(std::move(screens)) {
  if (!_service) throw ArgumentError("service is required.");
  if (!_screens) throw ArgumentError("screens is required.");
}

Task<ZibboArenaScreenHandle> ZibboArenaDueScreens::ShowScoreAsync(ZibboArenaScreenHost host,
                                                                  CancellationToken token) {
  if (token.IsCancelled()) co_return ZibboArenaScreenHandle::NotOpened;
  // Read at the moment of showing, because the result may have been spent since the step was found
  // due.
  const auto result = _service()->GetSnapshot().UnshownLevelResult;
  if (!result) co_return ZibboArenaScreenHandle::NotOpened;
  const ZibboArenaScreenHandle handle = co_await _screens()->ShowScoreAsync(*result, host, token);
  // Marks the key of the result that was shown, not of whichever is latest after the wait. A
  // screen that did not open leaves the result unshown, so it stays due.
  if (handle.Opened) _service()->MarkLevelResultShown(result->Key);
  co_return handle;
}

Task<ZibboArenaScreenHandle> ZibboArenaDueScreens::ShowResultAsync(ZibboArenaScreenHost host,
                                                                   CancellationToken token) {
  if (token.IsCancelled()) co_return ZibboArenaScreenHandle::NotOpened;
  const ZibboArenaSnapshot snapshot = _service()->GetSnapshot();
  // Also guards the dereferences of EndedRecord below: the rule may hold only when there is an
  // ended record.
  if (!Rules::IsResultDue(&snapshot)) co_return ZibboArenaScreenHandle::NotOpened;
  const ZibboArenaScreenHandle handle = co_await _screens()->ShowResultAsync(
      *snapshot.EndedRecord, snapshot.PendingRankReward, snapshot.PendingEndedRewards, host, token);
  // The match id comes from the snapshot taken before the wait, so a match that ended in the
  // meantime is not marked by mistake.
  if (handle.Opened) _service()->MarkResultShown(snapshot.EndedRecord->MatchId);
  co_return handle;
}

Task<ZibboArenaScreenHandle> ZibboArenaDueScreens::ShowIntroAsync(ZibboArenaScreenHost host,
                                                                  CancellationToken token) {
  if (token.IsCancelled()) co_return ZibboArenaScreenHandle::NotOpened;
  const ZibboArenaSnapshot snapshot = _service()->GetSnapshot();
  if (!snapshot.OpenRecord) co_return ZibboArenaScreenHandle::NotOpened;
  const auto bonus = Rules::EntryBonusOf(&snapshot);
  // An intro already shown still opens again for an entry bonus. With IntroShown true and a bonus
  // present the screen comes up, but openBoardAfter is false.
  if (snapshot.OpenRecord->IntroShown && !bonus) co_return ZibboArenaScreenHandle::NotOpened;
  const bool withTutorial = !snapshot.TutorialShown;
  const bool openBoardAfter = !snapshot.OpenRecord->IntroShown;
  // Copied out of the snapshot because the marks below may run after this coroutine has ended. For
  // the same reason they hold their own copy of _service instead of this.
  const Guid match = snapshot.OpenRecord->MatchId;
  // Each part is spent as it opens, so that what a closing game never showed comes next time.
  ZibboArenaIntroMarks marks{[service = _service, match] { service()->MarkIntroShown(match); },
                             [service = _service] { service()->MarkTutorialShown(); }};
  const ZibboArenaScreenHandle handle = co_await _screens()->ShowIntroAsync(
      *snapshot.OpenRecord, bonus, withTutorial, openBoardAfter, std::move(marks), host, token);
  // A settled handle gets its intro mark here, without relying on the marks passed to the screen,
  // and goes back unwrapped.
  if (handle.IsSettled) {
    _service()->MarkIntroShown(match);
    co_return handle;
  }
  // The caller gets a handle whose closing runs through LogFaultAsync, so a failure after the
  // opening is logged and still reaches whoever awaits it.
  if (handle.Opened) co_return ZibboArenaScreenHandle(LogFaultAsync(handle.Closed));
  co_return handle;
}

// Passes on the outcome of closed and logs it only if it is a failure.
Task<> ZibboArenaDueScreens::LogFaultAsync(Task<> closed) {
  // Waits for the end first and looks at the outcome afterwards, so that cancelling and failing
  // can be told apart.
  if (!closed.IsDone()) co_await WhenAny(closed);
  if (closed.Cancelled()) {
    // Awaiting the cancelled task again hands the cancelling on to the caller without an error in
    // the log.
    co_await closed;
    co_return;
  }
  if (const auto error = closed.Error()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error("{}: the post-join chain failed: {}", "ZibboArenaDueScreens", e.what());
    }
    // Thrown again outside the try block, so that logging does not swallow the failure.
    std::rethrow_exception(error);
  }
}

// Marks a waiting score as shown without opening it, so the score step no longer finds it due.
// CreateDefault hands this to the arrival.
void ZibboArenaDueScreens::SpendScore() {
  if (const auto result = _service()->GetSnapshot().UnshownLevelResult) {
    _service()->MarkLevelResultShown(result->Key);
  }
}

ZibboArenaFlowStopStep::ZibboArenaFlowStopStep(
    std::string id, int priority, FlowStopStepKind kind, bool isIntro,
    std::function<bool(FlowStopReason)> allowsReason,
    std::function<bool(FlowStopHostKind)> allowsHost, IsDue isDue, Show show,
    std::function<Task<ZibboArenaSnapshot>()> readSnapshotAsync,
    std::function<void(const FlowStopContext&)> noteArrival, std::string endsOnPageId)
    : _id(std::move(id)),
      _priority(priority),
      _kind(kind),
      _isIntro(isIntro),
      _allowsReason(std::move(allowsReason)),
      _allowsHost(std::move(allowsHost)),
      _isDue(std::move(isDue)),
      _show(std::move(show)),
      _readSnapshotAsync(std::move(readSnapshotAsync)),
      _noteArrival(std::move(noteArrival)),
      _endsOnPageId(std::move(endsOnPageId)) {
  // The checks read the fields, since the arguments have been moved from. Priority, kind, isIntro
  // and endsOnPageId are taken as they come.
  if (_id.empty()) throw ArgumentError("id is required.");
  if (!_allowsReason) throw ArgumentError("allowsReason is required.");
  if (!_allowsHost) throw ArgumentError("allowsHost is required.");
  if (!_isDue) throw ArgumentError("isDue is required.");
  if (!_show) throw ArgumentError("showAsync is required.");
  if (!_readSnapshotAsync) throw ArgumentError("readSnapshotAsync is required.");
  if (!_noteArrival) throw ArgumentError("noteArrival is required.");
}

Task<bool> ZibboArenaFlowStopStep::HasSomethingToShowAsync(FlowStopContext context,
                                                           CancellationToken) {
  // Has to come before the read, because the default reader waits for the WinWait of this same
  // arrival.
  _noteArrival(context);
  const ZibboArenaSnapshot snapshot = co_await _readSnapshotAsync();
  co_return co_await _isDue(context, snapshot);
}

Task<bool> ZibboArenaFlowStopStep::ShowAsync(FlowStopContext context, CancellationToken token) {
  if (token.IsCancelled()) co_return false;
  // Only the waiting matters here and the snapshot is dropped: the methods of ZibboArenaDueScreens
  // read their own and open nothing if it is no longer due.
  co_await _readSnapshotAsync();  // the win wait once more
  // Checked again because the stop may have been cancelled during the wait.
  if (token.IsCancelled()) co_return false;
  const ZibboArenaScreenHandle handle = co_await _show(context, token);
  // An ambient step ends only once its screen has closed. Modal and page steps return as soon as
  // the show call does, with the screen possibly still open.
  if (_kind == FlowStopStepKind::Ambient) co_await handle.Closed;
  co_return handle.Opened;
}

namespace ZibboArenaFlowStopSteps {

// The level end always counts, home only during an active home return. A stop at home without one
// gives false, and the board step then stays quiet.
bool IsOnTheBoardsRoute(const FlowStopContext& context) {
  return context.host == FlowStopHostKind::LevelEnd || context.isHomeReturnActive;
}

// Any host other than the level end is treated as home.
ZibboArenaScreenHost ScreenHostOf(const FlowStopContext& context) {
  return context.host == FlowStopHostKind::LevelEnd ? ZibboArenaScreenHost::LevelEnd
                                                    : ZibboArenaScreenHost::Home;
}

namespace {

using ShowOn = std::function<Task<ZibboArenaScreenHandle>(ZibboArenaScreenHost, CancellationToken)>;

// Adapts a function that takes a screen host to one that takes the stop's context, so the host is
// worked out at each stop and not when the steps are built.
ZibboArenaFlowStopStep::Show OverTheStopsHost(ShowOn show) {
  return [show](const FlowStopContext& context, CancellationToken token) {
    return show(ScreenHostOf(context), token);
  };
}

// Wraps a plain rule on the snapshot as a finished task, for steps that do not care about the
// stop's context.
ZibboArenaFlowStopStep::IsDue Due(std::function<bool(const ZibboArenaSnapshot&)> rule) {
  return [rule](const FlowStopContext&, const ZibboArenaSnapshot& snapshot) {
    return CompletedTask(rule(snapshot));
  };
}

bool Any(FlowStopReason) { return true; }
bool AnyHost(FlowStopHostKind) { return true; }

}  // namespace

std::vector<FlowStopStepPtr> Create(std::shared_ptr<ZibboArenaDueScreens> dueScreens,
                                    std::shared_ptr<ZibboArenaBoardAutoOpen> boardAutoOpen,
                                    std::function<Task<ZibboArenaSnapshot>()> readSnapshotAsync,
                                    std::shared_ptr<ZibboArenaStopArrival> arrival) {
  if (!dueScreens) throw ArgumentError("dueScreens is required.");
  if (!boardAutoOpen) throw ArgumentError("boardAutoOpen is required.");
  if (!readSnapshotAsync) throw ArgumentError("readSnapshotAsync is required.");
  if (!arrival) throw ArgumentError("arrival is required.");
  const auto note = [arrival](const FlowStopContext& context) { arrival->Note(context); };
  // Takes a pointer to one of the ZibboArenaDueScreens methods. The function it returns holds the
  // shared pointer, so the steps keep that object alive.
  const auto screens = [dueScreens](auto member) -> ShowOn {
    return [dueScreens, member](ZibboArenaScreenHost host, CancellationToken token) {
      return ((*dueScreens).*member)(host, token);
    };
  };
  return {
      std::make_shared<ZibboArenaFlowStopStep>(
          SCORE_ID, FlowStopPriority::ZIBBO_ARENA_SCORE, FlowStopStepKind::Ambient, false,
          [](FlowStopReason r) {
            // The score belongs to a finished level, so the step takes part only after a win or at
            // a deferred stop.
            return r == FlowStopReason::Win || r == FlowStopReason::Deferred;
          },
          [](FlowStopHostKind h) { return h == FlowStopHostKind::Home; },
          [](const FlowStopContext& context, const ZibboArenaSnapshot& snapshot) {
            // Being at home is not enough: both the active home return and an unshown result are
            // needed.
            return CompletedTask(context.isHomeReturnActive &&
                                 snapshot.UnshownLevelResult.has_value());
          },
          OverTheStopsHost(screens(&ZibboArenaDueScreens::ShowScoreAsync)), readSnapshotAsync,
          note),
      std::make_shared<ZibboArenaFlowStopStep>(
          RESULT_ID, FlowStopPriority::ZIBBO_ARENA_RESULT, FlowStopStepKind::Modal, false, Any,
          AnyHost, Due([](const auto& s) { return Rules::IsResultDue(&s); }),
          OverTheStopsHost(screens(&ZibboArenaDueScreens::ShowResultAsync)), readSnapshotAsync,
          note),
      std::make_shared<ZibboArenaFlowStopStep>(
          START_ID, FlowStopPriority::ZIBBO_ARENA_START, FlowStopStepKind::Modal, true, Any,
          AnyHost, Due([](const auto& s) { return Rules::IsIntroDue(&s); }),
          OverTheStopsHost(screens(&ZibboArenaDueScreens::ShowIntroAsync)), readSnapshotAsync, note,
          BOARD_ID),
      std::make_shared<ZibboArenaFlowStopStep>(
          BOARD_ID, FlowStopPriority::ZIBBO_ARENA_BOARD, FlowStopStepKind::Page, false, Any,
          AnyHost,
          [boardAutoOpen](const FlowStopContext& context,
                          const ZibboArenaSnapshot& snapshot) -> Task<bool> {
            // Asked before the auto-open rule, so that off the route IsDueAsync is not called at
            // all.
            if (!IsOnTheBoardsRoute(context)) return CompletedTask(false);
            return boardAutoOpen->IsDueAsync(snapshot, {});
          },
          OverTheStopsHost([boardAutoOpen](ZibboArenaScreenHost host, CancellationToken token) {
            // Receives the stop's token, unlike the due check above, which has none to pass on.
            return boardAutoOpen->ShowIfDueAsync(host, token);
          }),
          readSnapshotAsync, note),
  };
}

Task<ZibboArenaSnapshot> ReadSnapshotAfterWinWaitAsync(
    std::shared_ptr<ZibboArenaStopArrival> arrival) {
  // A copy, so that this call keeps waiting for the same task even if the member is changed
  // meanwhile. The snapshot is read only after the wait, so it includes what changed during it.
  const Task<> wait = arrival->WinWait;
  co_await wait;
  co_return ZibboArenaRuntime::Service()->GetSnapshot();
}

// The same due object serves the steps and the arrival's SpendScore, and the same arrival serves
// the noting and the reading. Separate arrivals would leave the reader waiting on one that no step
// ever noted.
std::vector<FlowStopStepPtr> CreateDefault() {
  const auto service = [] { return ZibboArenaRuntime::Service(); };
  const auto screens = [] { return ZibboArenaScreens::Current(); };
  const auto due = std::make_shared<ZibboArenaDueScreens>(service, screens);
  const auto arrival = std::make_shared<ZibboArenaStopArrival>(
      &ZibboArenaLifecycle::RequestMaintenance, &ZibboArenaPostLevelQueue::LatestWinAndRank,
      [](double seconds) { return DelayRealtime(seconds); }, WIN_WAIT_SECONDS,
      [due] { due->SpendScore(); });
  return Create(
      due, ZibboArenaBoardAutoOpen::CreateDefault(),
      [arrival] { return ReadSnapshotAfterWinWaitAsync(arrival); }, arrival);
}

}  // namespace ZibboArenaFlowStopSteps

}  // namespace pondero
