/*
 * Decides what the board's close and main buttons do. Claim ties the board to a stop's page and to
 * the popups that follow it, and Drop clears both. MainAsync and CloseAsync meet in LeaveAsync,
 * which goes home for the popups, plays a level, leaves the page or navigates back, in that order
 * of preference. The claim count tells a running leave whether the board was claimed or dropped in
 * the meantime.
 */
#include "game/arena/ui/board_buttons.h"

#include "engine/base/scope_exit.h"

namespace pondero {

ZibboArenaBoardButtons::ZibboArenaBoardButtons(AsyncFn<> playLevelAsync,
                                               AsyncFn<> returnToHostAsync,
                                               std::function<Disposable()> holdHost,
                                               std::function<bool()> isBoardShown)
    : _playLevelAsync(std::move(playLevelAsync)),
      _returnToHostAsync(std::move(returnToHostAsync)),
      _holdHost(std::move(holdHost)),
      _isBoardShown(std::move(isBoardShown)) {
  if (!_playLevelAsync) throw ArgumentError("playLevelAsync");
  if (!_returnToHostAsync) throw ArgumentError("returnToHostAsync");
  if (!_holdHost) throw ArgumentError("holdHost");
  if (!_isBoardShown) throw ArgumentError("isBoardShown");
}

bool ZibboArenaBoardButtons::ShowsPlayLabel() const {
  // A page the board has left keeps deciding the label until it is handed back, so the label does
  // not flip during the exit.
  if (OpenPage() || IsPageLeftByBoard()) return _page->ShowsPlayLabel();
  return true;
}

bool ZibboArenaBoardButtons::IsShownStale() const {
  // After Drop the shown values are empty and equal neither true nor false, so the buttons count
  // as stale until MarkShown.
  return _shownPlayLabel != ShowsPlayLabel() || _shownInteractable != IsInteractable();
}

void ZibboArenaBoardButtons::Claim(FlowStopPagePtr page,
                                   std::shared_ptr<ZibboArenaBoardExit> exit) {
  ++_claimCount;
  SetPage(std::move(page));
  _exit = std::move(exit);
  IsLeaving = false;
}

void ZibboArenaBoardButtons::Drop() {
  ++_claimCount;
  SetPage(nullptr);
  _exit.reset();
  IsLeaving = false;
  _shownPlayLabel = _shownInteractable = std::nullopt;
}

void ZibboArenaBoardButtons::SetPage(FlowStopPagePtr page) {
  // Cancelled first, so the previous page can no longer raise PageHandedBack here.
  _handedBack.Cancel();
  _page = std::move(page);
  if (_page) _handedBack = _page->HandedBack.Subscribe([this] { PageHandedBack(); });
}

void ZibboArenaBoardButtons::MarkShown() {
  _shownPlayLabel = ShowsPlayLabel();
  _shownInteractable = IsInteractable();
}

Task<> ZibboArenaBoardButtons::MainAsync() {
  if (IsLeaving || IsPageLeftByBoard()) return {};
  const FlowStopPagePtr page = OpenPage();
  // A page with another main action is simply left. With PlayHere, or with no open page, the level
  // is started.
  if (page && page->MainAction() != FlowStopPageMainAction::PlayHere)
    return LeaveAsync(page, FlowStopPageExit::Main, {});
  return LeaveAsync(page, FlowStopPageExit::Main, _playLevelAsync);
}

Task<> ZibboArenaBoardButtons::CloseAsync() {
  if (IsLeaving || IsPageLeftByBoard()) return {};
  return LeaveAsync(OpenPage(), FlowStopPageExit::Close, {});
}

Task<> ZibboArenaBoardButtons::LeaveAsync(FlowStopPagePtr page, FlowStopPageExit exit,
                                          AsyncFn<> then) {
  const int claim = _claimCount;
  // A local copy, because Drop may reset _exit while this leave is still waiting.
  const std::shared_ptr<ZibboArenaBoardExit> boardExit = _exit;
  // Set before the first co_await, so a second tap during the leave is turned away.
  IsLeaving = true;
  // A newer claim or drop owns the flag.
  const ScopeExit done([this, claim] {
    if (_claimCount == claim) IsLeaving = false;
  });
  // Popups take precedence over all else: for a main button that plays, the order is home, popups
  // closed, then the level.
  if (boardExit && boardExit->HasClosingPopups()) {
    const bool closed = page ? co_await ReturnThroughPageAsync(page, boardExit)
                             : co_await ReturnWithoutPageAsync(boardExit);
    if (closed && then) co_await then();
  } else if (then) {
    co_await then();  // starting a level takes the player away; the page is not left
  } else if (page) {
    page->Leave(exit);
  } else {
    co_await _returnToHostAsync();
  }
}

Task<bool> ZibboArenaBoardButtons::ReturnThroughPageAsync(
    FlowStopPagePtr page, std::shared_ptr<ZibboArenaBoardExit> exit) {
  // Dropping a hold undoes nothing: it ends with this return, however the return ends.
  Disposable hold = _holdHost();
  const ScopeExit release([&] { hold.Dispose(); });
  co_await page->ReturnToHostAsync();
  // If the page was left or the board is showing again, the player has moved on; false keeps
  // LeaveAsync from starting the level.
  if (page->IsLeft() || _isBoardShown()) co_return false;
  co_await exit->ClosingPopupsClosed();
  co_return true;
}

Task<bool> ZibboArenaBoardButtons::ReturnWithoutPageAsync(
    std::shared_ptr<ZibboArenaBoardExit> exit) {
  co_await _returnToHostAsync();
  // As with a page: a board that is back on screen cancels the follow-up.
  if (_isBoardShown()) co_return false;
  co_await exit->ClosingPopupsClosed();
  co_return true;
}

}  // namespace pondero
