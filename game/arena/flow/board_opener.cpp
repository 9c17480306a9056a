/*
 * Opens the arena board through the profile gate, follows it with popups for pending step rewards,
 * and decides when the board may open by itself. A request goes from the gate either straight to
 * the board, to the profile editor and then the board, or to the step rewards alone. The handle it
 * returns closes only when everything that follows has closed. The automatic path adds a check of
 * the snapshot, the network and the profile, and a note of the state it last opened for, so the
 * same state does not open the board twice.
 */
#include "game/arena/flow/board_opener.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/arena/flow/post_level_queue.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "platform/device.h"

namespace pondero {

// The wait for the gate's feedback is optional; without one, a completed task takes its place and
// nothing is waited for.
ZibboArenaBoardOpener::ZibboArenaBoardOpener(
    std::function<ZibboArenaServicePtr()> service,
    std::function<std::shared_ptr<IZibboArenaScreens>()> screens, Gate gate,
    ZibboArenaBoardSource source, std::function<Task<>()> waitForGateFeedbackClosed)
    : Source(source),
      _service(std::move(service)),
      _screens(std::move(screens)),
      _gate(std::move(gate)),
      _waitForGateFeedbackClosed(waitForGateFeedbackClosed ? std::move(waitForGateFeedbackClosed)
                                                           : [] { return CompletedTask(); }) {
  if (!_service) throw ArgumentError("service is required.");
  if (!_screens) throw ArgumentError("screens is required.");
  if (!_gate) throw ArgumentError("requireCompletedProfileAsync is required.");
}

// The service, the screens and the gate are looked up at each use, so an opener made early follows
// a service or screens installed later.
std::shared_ptr<ZibboArenaBoardOpener> ZibboArenaBoardOpener::CreateDefault(
    ZibboArenaBoardSource source) {
  return std::make_shared<ZibboArenaBoardOpener>(
      [] { return ZibboArenaRuntime::Service(); }, [] { return ZibboArenaScreens::Current(); },
      [](std::function<void()> onSaved, std::function<void()> onClosed) {
        return Seam<IZibboArenaProfileGate>().RequireCompletedProfileAsync(std::move(onSaved),
                                                                           std::move(onClosed));
      },
      source, &WaitForNoInternetPopupToCloseAsync);
}

bool ZibboArenaBoardOpener::IsOffline() { return !Seam<platform::IDevice>().IsNetworkReachable(); }

Task<bool> ZibboArenaBoardOpener::CanReadNamedProfileAsync(CancellationToken token) {
  return Seam<IZibboArenaProfileGate>().CanReadNamedProfileAsync(token);
}

Task<> ZibboArenaBoardOpener::WaitForNoInternetPopupToCloseAsync() {
  co_await WaitUntil([] {
    const auto popup = NoInternetConnectionPopup::ShownInstance();
    // A popup that exists but is not active and enabled counts as closed.
    return !popup || !popup->IsActiveAndEnabled();
  });
}

// If the profile editor comes up, this returns without waiting for the board. The handle then
// reads as opened, and its Closed task covers the editor as well as the board, even if no board
// follows.
Task<ZibboArenaScreenHandle> ZibboArenaBoardOpener::OpenAsync(ZibboArenaScreenHost host) {
  return OpenThroughGateAsync(host, true);
}

// Waits through the editor, so the handle tells whether the board itself opened.
Task<ZibboArenaScreenHandle> ZibboArenaBoardOpener::OpenUntilBoardIsUpAsync(
    ZibboArenaScreenHost host) {
  return OpenThroughGateAsync(host, false);
}

// Both public ways of opening meet here and differ only in what they return while the editor is
// shown.
Task<ZibboArenaScreenHandle> ZibboArenaBoardOpener::OpenThroughGateAsync(ZibboArenaScreenHost host,
                                                                         bool returnAtOnce) {
  ++_openingCount;
  // Lowers the count on every way out, including an exception from the gate.
  struct Restore {
    int& count;
    ~Restore() { --count; }
  } restore{_openingCount};
  if (!_service()->GetSnapshot().OpenRecord) co_return ZibboArenaScreenHandle::NotOpened;
  // A save and a close of the editor together open one board.
  const TaskSource<ZibboArenaScreenHandle> board;
  // The gate receives two copies of the continuation, so the flag lives on the heap where both see
  // it; whichever runs second does nothing.
  const auto ran = std::make_shared<bool>(false);
  // Keeps the opener alive until the editor calls back, which can be long after this coroutine has
  // returned.
  const auto self = std::static_pointer_cast<ZibboArenaBoardOpener>(shared_from_this());
  const auto continuation = [self, host, board, ran] {
    if (std::exchange(*ran, true)) return;
    self->ShowAfterEditorAsync(host, board);
  };
  const ZibboArenaProfileGateState state = co_await _gate(continuation, continuation);
  switch (state) {
    case ZibboArenaProfileGateState::Ready:
      co_return co_await ShowBoardThenStepsAsync(host);
    case ZibboArenaProfileGateState::EditorShown:
      if (returnAtOnce) co_return ZibboArenaScreenHandle(CloseAfterBoardAsync(board.GetTask()));
      co_return co_await board.GetTask();
    case ZibboArenaProfileGateState::BlockedByUnavailableProfile:
      co_return co_await ShowStepRewardsInsteadOfBoardAsync(host);
  }
  co_return ZibboArenaScreenHandle::NotOpened;
}

// Runs from the editor's callback, where nobody awaits it, so a failure is logged and the result
// is set to NotOpened. Without that result, whoever waits for the board would wait forever. It
// counts itself as an opening because OpenThroughGateAsync may have returned already.
Task<> ZibboArenaBoardOpener::ShowAfterEditorAsync(ZibboArenaScreenHost host,
                                                   TaskSource<ZibboArenaScreenHandle> board) {
  ++_openingCount;
  ZibboArenaScreenHandle handle = ZibboArenaScreenHandle::NotOpened;
  try {
    handle = co_await ShowBoardThenStepsAsync(host);
  } catch (const std::exception& error) {
    Log::Error("{}: opening the board after the profile editor failed: {}", "ZibboArenaBoardOpener",
               error.what());
  }
  // Lowered before the result is set, so code resumed by the result no longer finds this opening
  // counted.
  --_openingCount;
  board.TrySetResult(handle);
}

// A handle that did not open has a completed Closed task, so this also ends when no board came up.
Task<> ZibboArenaBoardOpener::CloseAfterBoardAsync(Task<ZibboArenaScreenHandle> board) {
  const ZibboArenaScreenHandle handle = co_await board;
  co_await handle.Closed;
}

Task<ZibboArenaScreenHandle> ZibboArenaBoardOpener::ShowBoardThenStepsAsync(
    ZibboArenaScreenHost host) {
  // Checked again because the record may have gone while the gate or the editor was busy.
  if (!_service()->GetSnapshot().OpenRecord) co_return ZibboArenaScreenHandle::NotOpened;
  // The exit gets its own copy of the function and does not refer to the opener. It takes a fresh
  // snapshot whenever it is asked, so rewards that become pending while the board is up are seen.
  const auto service = _service;
  const auto exit = std::make_shared<ZibboArenaBoardExit>(
      [service] { return !service()->GetSnapshot().PendingStepRewards.empty(); });
  const ZibboArenaScreenHandle board = co_await _screens()->ShowBoardAsync(Source, host, exit, {});
  if (!board.Opened) co_return board;
  // The board's own Closed task is replaced by one that also covers the step rewards after it.
  co_return ZibboArenaScreenHandle(CloseThenClaimAsync(board.Closed, host, exit));
}

// Waits for the board, shows the step rewards, then marks the exit. The mark is set even when no
// popup opened or opening one failed, because the board page may be waiting for it.
Task<> ZibboArenaBoardOpener::CloseThenClaimAsync(Task<> boardClosed, ZibboArenaScreenHost host,
                                                  std::shared_ptr<ZibboArenaBoardExit> exit) {
  if (!boardClosed.IsDone()) co_await WhenAny(boardClosed);
  // Covers only the opening of the popups, not the time the board or the popups stay on screen.
  ++_openingCount;
  ZibboArenaScreenHandle steps = ZibboArenaScreenHandle::NotOpened;
  try {
    steps = co_await ShowStepRewardsAsync(host);
  } catch (const std::exception& error) {
    Log::Error("{}: opening the step rewards after the board failed: {}", "ZibboArenaBoardOpener",
               error.what());
  }
  --_openingCount;
  if (!steps.Closed.IsDone()) co_await WhenAny(steps.Closed);
  // Reads the popups' error and drops it, so their failure does not reach the caller.
  static_cast<void>(steps.Closed.Error());
  exit->MarkClosingPopupsClosed();
  // Comes last so that a failure of the board reaches the handle's Closed task after the exit has
  // been marked.
  co_await boardClosed;
}

Task<ZibboArenaScreenHandle> ZibboArenaBoardOpener::ShowStepRewardsAsync(
    ZibboArenaScreenHost host) {
  const auto steps = _service()->GetSnapshot().PendingStepRewards;
  if (steps.empty()) co_return ZibboArenaScreenHandle::NotOpened;
  co_return co_await _screens()->ShowStepRewardsAsync(steps, host, {});
}

// Used when the gate blocks the board. The request counts as settled whether there were no rewards
// or their popup did not open, so the caller need not treat it as still open.
Task<ZibboArenaScreenHandle> ZibboArenaBoardOpener::ShowStepRewardsInsteadOfBoardAsync(
    ZibboArenaScreenHost host) {
  if (_service()->GetSnapshot().PendingStepRewards.empty())
    co_return ZibboArenaScreenHandle::Settled;
  // The gate may have put up its own message, so the rewards wait until that has closed.
  co_await _waitForGateFeedbackClosed();
  const ZibboArenaScreenHandle handle = co_await ShowStepRewardsAsync(host);
  co_return handle.Opened ? handle : ZibboArenaScreenHandle::Settled;
}

// One note for the whole session. The subscription is stored beside the note, so it lasts as long
// as the note does.
ZibboArenaBoardAutoOpenNote& ZibboArenaBoardAutoOpenNote::Session() {
  struct Held {
    ZibboArenaBoardAutoOpenNote note;
    // What the board opened for belongs to the service that is dropped.
    Subscription forget =
        ZibboArenaRuntime::ServiceDropped().Subscribe([] { Global<Held>().note.Forget(); });
  };
  return Global<Held>().note;
}

void ZibboArenaBoardAutoOpenNote::Remember(const std::optional<ZibboArenaRecordView>& open) {
  // Without an open record there is nothing to compare with later, so the old note is cleared too.
  if (!open) return Forget();
  _hasNote = true;
  _playerId = open->PlayerId;
  _matchId = open->MatchId;
  _lastKnownRank = open->LastKnownRank;
  _stepsReached = open->Path.StepsReached;
}

// All four values must match. If the last known rank goes from 5 to 4, or another step is reached,
// the note no longer holds and the board may open again.
bool ZibboArenaBoardAutoOpenNote::Holds(const std::optional<ZibboArenaRecordView>& open) const {
  return open && _hasNote && _playerId == open->PlayerId && _matchId == open->MatchId &&
         _lastKnownRank == open->LastKnownRank && _stepsReached == open->Path.StepsReached;
}

ZibboArenaBoardAutoOpen::ZibboArenaBoardAutoOpen(
    std::function<ZibboArenaServicePtr()> service,
    std::function<std::shared_ptr<ZibboArenaBoardOpener>(ZibboArenaBoardSource)> boardOpener,
    std::function<bool()> isOffline,
    std::function<Task<bool>(CancellationToken)> canReadNamedProfileAsync,
    ZibboArenaBoardAutoOpenNote* note)
    : _service(std::move(service)),
      _isOffline(std::move(isOffline)),
      _canReadNamedProfileAsync(std::move(canReadNamedProfileAsync)),
      _note(note) {
  if (!_service) throw ArgumentError("service is required.");
  if (!boardOpener) throw ArgumentError("boardOpener is required.");
  if (!_isOffline) throw ArgumentError("isOffline is required.");
  if (!_canReadNamedProfileAsync) throw ArgumentError("canReadNamedProfileAsync is required.");
  // An opener keeps one source for life, so each place the board can open from needs its own.
  _home = boardOpener(ZibboArenaBoardSource::AutoHome);
  _levelEnd = boardOpener(ZibboArenaBoardSource::AutoLevelEnd);
  // Without a note from the caller, this object owns one, so what it remembers is not shared with
  // others.
  if (!_note) {
    _ownNote = std::make_shared<ZibboArenaBoardAutoOpenNote>();
    _note = _ownNote.get();
  }
}

std::shared_ptr<ZibboArenaBoardAutoOpen> ZibboArenaBoardAutoOpen::CreateDefault() {
  return std::make_shared<ZibboArenaBoardAutoOpen>(
      [] { return ZibboArenaRuntime::Service(); }, &ZibboArenaBoardOpener::CreateDefault,
      &ZibboArenaBoardOpener::IsOffline, &ZibboArenaBoardOpener::CanReadNamedProfileAsync,
      &ZibboArenaBoardAutoOpenNote::Session());
}

// The checks that need no waiting come first, and the profile is asked about only when they pass.
Task<bool> ZibboArenaBoardAutoOpen::IsDueAsync(const ZibboArenaSnapshot& snapshot,
                                               CancellationToken token) {
  if (!ZibboArenaFlowStopRules::IsBoardDue(&snapshot, _isOffline()) ||
      _note->Holds(snapshot.OpenRecord)) {
    return CompletedTask(false);
  }
  // Never by itself when the gate would block it or open the editor.
  return _canReadNamedProfileAsync(token);
}

Task<ZibboArenaScreenHandle> ZibboArenaBoardAutoOpen::ShowIfDueAsync(ZibboArenaScreenHost host,
                                                                     CancellationToken token) {
  if (token.IsCancelled()) co_return ZibboArenaScreenHandle::NotOpened;
  // Taken once and used for both the decision and the note. If the rank changes while the board is
  // opening, the note keeps the old rank and the change still counts as new.
  const ZibboArenaSnapshot snapshot = _service()->GetSnapshot();
  bool due = false;
  try {
    due = co_await IsDueAsync(snapshot, token);
  } catch (const CancelledError&) {
    // A cancellation by this caller's token becomes NotOpened below; one from elsewhere is passed
    // on.
    if (!token.IsCancelled()) throw;
  }
  if (!due || token.IsCancelled()) co_return ZibboArenaScreenHandle::NotOpened;
  const auto& opener = host == ZibboArenaScreenHost::LevelEnd ? _levelEnd : _home;
  const ZibboArenaScreenHandle handle = co_await opener->OpenAsync(host);
  // An attempt that opened nothing is not noted, so the board stays due for the next check.
  if (handle.Opened) _note->Remember(snapshot.OpenRecord);
  co_return handle;
}

}  // namespace pondero
