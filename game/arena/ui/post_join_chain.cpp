/*
 * Opens the popups and then the board one by one, and hands the caller a handle whose Closed task
 * spans the rest of the chain. RunAsync opens the first screen itself, so its result tells whether
 * the chain began; ContinueAsync then waits for each screen to close before opening the next. Both
 * ask canContinue between screens, and a Disposable from holdHome is kept until the board has been
 * tried.
 */
#include "game/arena/ui/post_join_chain.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/scene/application.h"

namespace pondero::ZibboArenaPostJoinChain {

namespace {
constexpr auto kOwner = "ZibboArenaPostJoinChain";

// A game that is closing takes its popups down: the next one is not opened on what is let go.
bool MayGoOn(const std::function<bool()>& canContinue) {
  return !engine::Application::IsQuitRequested() && canContinue();
}
constexpr auto kPopup = "a popup";
constexpr auto kBoard = "the board";
}  // namespace

// Turns an empty opener or a std::exception into NotOpened, so callers test Opened instead of
// catching.
Task<ZibboArenaScreenHandle> OpenAsync(const Opener& opener, std::string_view label) {
  try {
    if (!opener) co_return ZibboArenaScreenHandle::NotOpened;
    co_return co_await opener();
  } catch (const std::exception& error) {
    // What a closing game lets go of fails to open; that is no fault of the screen.
    if (!engine::Application::IsQuitRequested())
      Log::Error("{0}: opening {1} failed: {2}", kOwner, label, error.what());
  }
  co_return ZibboArenaScreenHandle::NotOpened;
}

// A std::exception from the board's task ends here, so whoever awaits the chain sees an ordinary
// close.
Task<> FollowBoardAsync(Task<> boardClosed) {
  try {
    co_await boardClosed;
  } catch (const std::exception& error) {
    if (!engine::Application::IsQuitRequested())
      Log::Error("{0}: the board failed: {1}", kOwner, error.what());
  }
}

Task<ZibboArenaScreenHandle> RunAsync(List<Opener> popups, Opener openBoardAsync,
                                      std::function<bool()> canContinue,
                                      std::function<Disposable()> holdHome) {
  if (!MayGoOn(canContinue)) co_return ZibboArenaScreenHandle::NotOpened;
  // Without popups the board is the first screen, so the hold is taken before it opens rather than
  // after.
  if (popups.empty()) {
    if (!openBoardAsync) co_return ZibboArenaScreenHandle::NotOpened;
    co_return co_await OpenBoardHeldAsync(openBoardAsync, holdHome);
  }
  const ZibboArenaScreenHandle first = co_await OpenAsync(popups[0], kPopup);
  if (!first.Opened) co_return first;
  // Nothing follows a lone popup, so no hold is taken and its own handle is enough.
  if (popups.Count() == 1 && !openBoardAsync) co_return first;
  auto hold = std::make_shared<Disposable>(holdHome());
  // The first popup is already up. With popups A and B, ContinueAsync receives only B and waits
  // for A through first.Closed.
  popups.RemoveAt(0);
  co_return ZibboArenaScreenHandle(ContinueAsync(first.Closed, std::move(popups),
                                                 std::move(openBoardAsync), std::move(canContinue),
                                                 std::move(hold)));
}

Task<> ContinueAsync(Task<> firstClosed, List<Opener> popups, Opener openBoardAsync,
                     std::function<bool()> canContinue, std::shared_ptr<Disposable> hold) {
  std::optional<Task<>> boardClosed;
  try {
    co_await firstClosed;
    bool stopped = false;
    for (const Opener& popup : popups) {
      // Asked again for each popup, since the answer can change while the previous one was on
      // screen.
      if (!MayGoOn(canContinue)) {
        stopped = true;
        break;
      }
      const ZibboArenaScreenHandle handle = co_await OpenAsync(popup, kPopup);
      co_await handle.Closed;
    }
    if (!stopped && openBoardAsync && MayGoOn(canContinue)) {
      const ZibboArenaScreenHandle board = co_await OpenAsync(openBoardAsync, kBoard);
      if (board.Opened) boardClosed = board.Closed;
    }
  } catch (...) {
    // The hold must also go when a wait throws, or the home would stay held.
    hold->Dispose();
    throw;
  }
  // Released once the board is up.
  hold->Dispose();
  // Awaited after the release: the home is free while the board is open, yet this task lasts until
  // the board closes.
  if (boardClosed) co_await FollowBoardAsync(*boardClosed);
}

Task<ZibboArenaScreenHandle> OpenBoardHeldAsync(Opener openBoardAsync,
                                                std::function<Disposable()> holdHome) {
  Disposable hold = holdHome();
  const ZibboArenaScreenHandle board = co_await OpenAsync(openBoardAsync, kBoard);
  hold.Dispose();
  if (!board.Opened) co_return board;
  co_return ZibboArenaScreenHandle(FollowBoardAsync(board.Closed));
}

}  // namespace pondero::ZibboArenaPostJoinChain
