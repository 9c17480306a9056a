/*
 * Answers the arena's screen requests: it builds a view model, decides whether there is anything
 * to show, and opens a popup or plays the score on the home icon. Each public request passes its
 * private coroutine through one wrapper, which turns a failure into a log line and a not-opened
 * handle. The result page and the board open with a loading model first, and a second task, which
 * is not awaited, loads the rows and draws them. The intro instead prepares a list of openers and
 * gives it to the post-join chain. The installer makes an instance the current screens while it
 * lives.
 */
#include "game/arena/ui/ui_screens.h"

#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/arena/ui/post_join_chain.h"
#include "game/flow/stops/flow_stop.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaUiScreensInstaller);

namespace {

constexpr auto kOwner = "ZibboArenaUiScreens";
using Handle = ZibboArenaScreenHandle;

// Every operation: a failure is logged, and nothing opened.
Task<Handle> Guarded(std::string_view operation, Task<Handle> body) {
  // The body is awaited inside the try, because its exceptions surface at the await. Returning the
  // task itself would let them past this handler. The operation name is a view held across that
  // wait, so callers must pass text that outlives the task, as the literals below do.
  try {
    co_return co_await body;
  } catch (const std::exception& error) {
    Log::Error("{0}: {1} failed: {2}", kOwner, operation, error.what());
  }
  // Reached only after a caught failure, so the caller cannot tell a failure from a request that
  // had nothing to show.
  co_return Handle::NotOpened;
}

// Works for anything that can be tested as a bool, here shared pointers and std::function. An
// empty one throws with the argument's name, so a missing dependency shows up at construction and
// not at the first request.
template <class T>
T Required(T value, std::string_view name) {
  if (!value) throw ArgumentError(std::string(name));
  return value;
}

}  // namespace

ZibboArenaUiScreens::ZibboArenaUiScreens()
    : ZibboArenaUiScreens(std::make_shared<UIManagerZibboArenaPopupLoader>()) {}

// The runtime parts are passed as functions and looked up per request, so a service or config
// replaced later is picked up without rebuilding this object. The loader is used twice in one
// argument list, whose evaluation order is unspecified, so it is copied and not moved.
ZibboArenaUiScreens::ZibboArenaUiScreens(std::shared_ptr<IZibboArenaPopupLoader> popups)
    : ZibboArenaUiScreens(
          popups, std::make_shared<LoaderZibboArenaModelPopups>(popups),
          [] { return ZibboArenaRuntime::Service(); },
          [] { return ZibboArenaRuntime::Config()->Current(); },
          [] { return ZibboArenaEntryViewRegistry::Current(); },
          ZibboArenaBoardOpener::CreateDefault(ZibboArenaBoardSource::Chain),
          [] { return FlowStop::HoldHome(); }, [] { return ZibboArenaRuntime::Observer(); }) {}

ZibboArenaUiScreens::ZibboArenaUiScreens(
    std::shared_ptr<IZibboArenaPopupLoader> popups,
    std::shared_ptr<IZibboArenaModelPopups> modelPopups,
    std::function<ZibboArenaServicePtr()> service, std::function<ZibboArenaConfigPtr()> config,
    std::function<IZibboArenaEntryScoreTarget*()> homeIcon,
    std::shared_ptr<ZibboArenaBoardOpener> boardOpener, std::function<Disposable()> holdHome,
    std::function<std::shared_ptr<IZibboArenaEventObserver>()> observer)
    : _popups(Required(std::move(popups), "popups")),
      _modelPopups(Required(std::move(modelPopups), "modelPopups")),
      _service(Required(std::move(service), "service")),
      _config(Required(std::move(config), "config")),
      _homeIcon(Required(std::move(homeIcon), "homeIcon")),
      _boardOpener(Required(std::move(boardOpener), "boardOpener")),
      _holdHome(Required(std::move(holdHome), "holdHome")),
      _observer(Required(std::move(observer), "observer")) {}

// The six requests.

Task<Handle> ZibboArenaUiScreens::ShowScoreAsync(ZibboArenaLevelResultData result,
                                                 ZibboArenaScreenHost host,
                                                 CancellationToken token) {
  return Guarded("ShowScoreAsync", ScoreAsync(std::move(result), host, token));
}

Task<Handle> ZibboArenaUiScreens::ShowStepRewardsAsync(List<ZibboArenaPendingReward> rewards,
                                                       ZibboArenaScreenHost host,
                                                       CancellationToken token) {
  return Guarded("ShowStepRewardsAsync", StepRewardsAsync(std::move(rewards), host, token));
}

Task<Handle> ZibboArenaUiScreens::ShowResultAsync(ZibboArenaRecordView ended,
                                                  std::optional<ZibboArenaPendingReward> rankReward,
                                                  List<ZibboArenaPendingReward> otherRewards,
                                                  ZibboArenaScreenHost host,
                                                  CancellationToken token) {
  return Guarded("ShowResultAsync", ResultAsync(std::move(ended), std::move(rankReward),
                                                std::move(otherRewards), host, token));
}

Task<Handle> ZibboArenaUiScreens::ShowIntroAsync(ZibboArenaRecordView open,
                                                 std::optional<ZibboArenaPendingReward> entryBonus,
                                                 bool withTutorial, bool openBoardAfter,
                                                 ZibboArenaIntroMarks marks,
                                                 ZibboArenaScreenHost host,
                                                 CancellationToken token) {
  return Guarded("ShowIntroAsync", IntroAsync(std::move(open), std::move(entryBonus), withTutorial,
                                              openBoardAfter, std::move(marks), host, token));
}

// The host is left unnamed because the board opens the same way wherever it was asked for. The
// same goes for the info page below.
Task<Handle> ZibboArenaUiScreens::ShowBoardAsync(ZibboArenaBoardSource source, ZibboArenaScreenHost,
                                                 std::shared_ptr<ZibboArenaBoardExit> exit,
                                                 CancellationToken token) {
  return Guarded("ShowBoardAsync", BoardAsync(source, std::move(exit), token));
}

Task<Handle> ZibboArenaUiScreens::ShowInfoAsync(ZibboArenaScreenHost, CancellationToken token) {
  return Guarded("ShowInfoAsync", InfoAsync(token));
}

// What each shows.

// Played only at home, on the icon; the ambient step that asked waits for it.
Task<Handle> ZibboArenaUiScreens::ScoreAsync(ZibboArenaLevelResultData result,
                                             ZibboArenaScreenHost host, CancellationToken token) {
  const ZibboArenaScoreViewModel model = ZibboArenaScoreViewModel::Create(result);
  // A level end is turned down before the icon is even looked up.
  if (host == ZibboArenaScreenHost::LevelEnd || !model.IsShowable) co_return Handle::NotOpened;
  if (token.IsCancelled()) co_return Handle::NotOpened;
  // The icon is a plain pointer that this object does not own. No await lies between fetching it
  // and starting the play, so it is not held across a suspension.
  IZibboArenaEntryScoreTarget* icon = _homeIcon();
  if (!icon || !icon->CanPlayScore()) co_return Handle::NotOpened;
  // The play's task goes into the handle and is not awaited here, so the request returns while the
  // caller can still wait for the end of the play.
  co_return Handle(icon->PlayScoreAsync(model, token));
}

Task<Handle> ZibboArenaUiScreens::StepRewardsAsync(List<ZibboArenaPendingReward> rewards,
                                                   ZibboArenaScreenHost host,
                                                   CancellationToken token) {
  ZibboArenaRewardCollectViewModel model = ZibboArenaRewardCollectViewModel::ForSteps(rewards);
  if (!model.IsShowable()) co_return Handle::NotOpened;
  co_return co_await _modelPopups->OpenRewardCollectAsync(std::move(model), host, token);
}

Task<Handle> ZibboArenaUiScreens::ResultAsync(ZibboArenaRecordView ended,
                                              std::optional<ZibboArenaPendingReward> rankReward,
                                              List<ZibboArenaPendingReward> otherRewards,
                                              ZibboArenaScreenHost host, CancellationToken token) {
  // Built from the record and the rewards alone, so the page can open before any board has been
  // loaded. The same inputs are used again, with the board, when the rows are filled in.
  const ZibboArenaResultViewModel loading =
      ZibboArenaResultViewModel::Create(ended, rankReward, otherRewards);
  if (!loading.IsShowable) co_return Handle::NotOpened;
  const ZibboArenaServicePtr service = _service();
  const std::shared_ptr<IZibboArenaModelPopups> popups = _modelPopups;
  // This callback can run long after the request is over. It therefore holds the popups by shared
  // pointer instead of capturing this, and passes a default token, so that cancelling the request
  // does not reach a collect popup opened later.
  ZibboArenaResultPopup::OpenCollect openCollect =
      [popups, host](ZibboArenaRewardCollectViewModel collect) {
        return popups->OpenRewardCollectAsync(std::move(collect), host, {});
      };
  const auto [handle, render] =
      co_await _modelPopups->OpenResultAsync(loading, std::move(openCollect), token);
  // Not awaited, so the handle goes back while the rows are still loading. Awaiting it would keep
  // the caller waiting for the service. A page that did not open loads nothing.
  if (handle.Opened) FillResultRowsAsync(service, ended, rankReward, otherRewards, render);
  co_return handle;
}

Task<> ZibboArenaUiScreens::FillResultRowsAsync(ZibboArenaServicePtr service,
                                                ZibboArenaRecordView ended,
                                                std::optional<ZibboArenaPendingReward> rankReward,
                                                List<ZibboArenaPendingReward> otherRewards,
                                                IZibboArenaModelPopups::RenderResult render) {
  // Nobody awaits this task, so failures have to end here. The page is then left with its loading
  // model. A missing service takes the same path, by the throw below.
  try {
    if (!service) throw InvalidOperationError("There is no arena service.");
    const ZibboArenaBoard board = co_await service->LoadBoardAsync(ended.MatchId, {});
    render(ZibboArenaResultViewModel::Loaded(ended, rankReward, otherRewards, &board));
  } catch (const std::exception& error) {
    Log::Error("{0}: loading the result page's rows failed: {1}", kOwner, error.what());
  }
}

// After a join: the bonus, the started popup, the tutorial, then the board.
Task<Handle> ZibboArenaUiScreens::IntroAsync(ZibboArenaRecordView open,
                                             std::optional<ZibboArenaPendingReward> entryBonus,
                                             bool withTutorial, bool openBoardAfter,
                                             ZibboArenaIntroMarks marks, ZibboArenaScreenHost host,
                                             CancellationToken token) {
  const ZibboArenaIntroViewModel intro =
      ZibboArenaIntroViewModel::Create(open, entryBonus, withTutorial, openBoardAfter);
  if (!intro.IsShowable) co_return Handle::NotOpened;
  // Noted before anything opens, for the condition given to the chain below. If the count is 4
  // here and a popup is destroyed during the chain, it reads 5, the comparison with 4 fails and
  // the condition turns false.
  const int destroyed = _modelPopups->DestroyedCount();
  const std::shared_ptr<IZibboArenaModelPopups> popups = _modelPopups;
  // A slot shared by two steps: the started popup puts its pending answer here, and the board step
  // waits for it. It stays empty when that popup is not part of the intro or did not open.
  auto continued = std::make_shared<std::optional<Task<bool>>>();
  List<ZibboArenaPostJoinChain::Opener> openers;
  // The order of the pushes is the order of the list given to the chain. The openers capture
  // copies and shared pointers, not this or the locals by reference, since they run after this
  // setup.
  if (intro.HasBonus)
    openers.push_back([popups, bonus = intro.EntryBonus, host, token] {
      return popups->OpenRewardCollectAsync(ZibboArenaRewardCollectViewModel::ForEntryBonus(bonus),
                                            host, token);
    });
  if (intro.ShowsStarted)
    openers.push_back([popups, started = *intro.StartedScreen, token, continued,
                       shown = marks.introShown]() -> Task<Handle> {
      // In a lambda that is a coroutine the captures live in the closure, not in the coroutine's
      // frame. The closure must therefore stay alive until its task has finished.
      const auto [handle, answer] = co_await popups->OpenStartedAsync(started, token);
      if (handle.Opened) {
        *continued = answer;
        // Called only once the popup has opened, so a failed opening does not count as shown. The
        // callback may be empty.
        if (shown) shown();
      }
      co_return handle;
    });
  if (intro.ShowsTutorial) {
    const ZibboArenaConfigPtr config = _config();
    // The config is read while the chain is being prepared, not when the tutorial opens. Without
    // one, a default config is used. The last argument is true here and false for the plain info
    // page.
    const ZibboArenaInfoViewModel tutorial =
        ZibboArenaInfoViewModel::Create(open, config ? *config : ZibboArenaConfig(), true);
    openers.push_back([popups, tutorial, token, shown = marks.tutorialShown]() -> Task<Handle> {
      const Handle handle = co_await popups->OpenInfoAsync(tutorial, token);
      if (handle.Opened && shown) shown();
      co_return handle;
    });
  }
  ZibboArenaPostJoinChain::Opener board;
  if (intro.OpensBoardAfter)
    board = [opener = _boardOpener, continued, host, token]() -> Task<Handle> {
      // The first star reaches the optional, the second the task inside it. With an empty slot the
      // board step goes straight on. With an answer of false it stops, and with true it continues.
      if (*continued && !co_await **continued) co_return Handle::NotOpened;
      // Checked again because the wait for the player's answer can be long, and the request may
      // have been cancelled meanwhile.
      if (token.IsCancelled()) co_return Handle::NotOpened;
      co_return co_await opener->OpenUntilBoardIsUpAsync(host);
    };
  // The board opener is passed even when it is empty, which is how the chain learns that no board
  // follows.
  co_return co_await ZibboArenaPostJoinChain::RunAsync(
      std::move(openers), std::move(board),
      [popups, destroyed, token] {
        return !token.IsCancelled() && popups->DestroyedCount() == destroyed;
      },
      _holdHome);
}

Task<Handle> ZibboArenaUiScreens::BoardAsync(ZibboArenaBoardSource source,
                                             std::shared_ptr<ZibboArenaBoardExit> exit,
                                             CancellationToken token) {
  const ZibboArenaServicePtr service = _service();
  // The record is copied out of the snapshot, so the loading model, the personal rewards and the
  // later fill all work from the same state. Without a service or an open record there is no board
  // to show.
  const std::optional<ZibboArenaRecordView> record =
      service ? service->GetSnapshot().OpenRecord : std::nullopt;
  if (!record) co_return Handle::NotOpened;
  const ZibboArenaBoardViewModel loading = ZibboArenaBoardViewModel::Loading(*record);
  const std::shared_ptr<IZibboArenaModelPopups> popups = _modelPopups;
  AsyncFn<Handle()> openPersonalRewards = [popups, record]() -> Task<Handle> {
    co_return co_await popups->OpenPersonalRewardsAsync(
        ZibboArenaPersonalRewardsViewModel::Create(record), {});
  };
  // Filled in while the layout opens and read by the render callback afterwards. It is shared
  // because both lambdas outlive the statement that creates them.
  auto kept = std::make_shared<std::pair<Ref<ZibboArenaBoardLayout>, int>>();
  const std::shared_ptr<IZibboArenaPopupLoader> loader = _popups;
  const Handle handle = co_await ZibboArenaScreenOpener::OpenAsync<ZibboArenaBoardLayout>(
      [loader] { return loader->LoadAsync<ZibboArenaBoardLayout>(); },
      [loading, openPersonalRewards, exit,
       kept](Ref<ZibboArenaBoardLayout> layout) -> Task<std::optional<Task<>>> {
        // Keep this order: call, note the session id, then await. The id kept is the one the
        // layout has right after the call, not one it may have taken by the time the opening ends.
        Task<Task<>> opening = layout->OpenAsync(loading, openPersonalRewards, exit);
        *kept = {layout, layout->SessionId};
        co_return co_await opening;
      },
      token);
  if (handle.Opened)
    FillBoardAsync(service, source, *record, [kept](ZibboArenaBoardViewModel model) -> Task<> {
      // The layout may be gone once the rows arrive, hence the test. Render gets the id noted at
      // opening, so the layout can compare it with its present session.
      if (kept->first) co_await kept->first->Render(std::move(model), kept->second);
    });
  co_return handle;
}

Task<> ZibboArenaUiScreens::FillBoardAsync(ZibboArenaServicePtr service,
                                           ZibboArenaBoardSource source,
                                           ZibboArenaRecordView record,
                                           std::function<Task<>(ZibboArenaBoardViewModel)> render) {
  try {
    // If loading fails, the code below is skipped: the observer hears nothing and the board is not
    // marked as seen.
    const ZibboArenaBoard board = co_await service->LoadBoardAsync({});
    std::exception_ptr failure;
    try {
      const ZibboArenaBoardViewModel model = ZibboArenaBoardViewModel::Loaded(record, board);
      // Stays empty when the board is offline or the player has no row. An index of 3 takes the
      // rank from Rows[3], while -1 leaves it empty.
      std::optional<int> rankNow;
      if (!model.IsOffline && model.SelfRowIndex >= 0)
        rankNow = model.Rows[model.SelfRowIndex].Rank;
      // Reported before drawing and before the board is marked as seen, with the rank the record
      // held when the board was opened next to the present one.
      if (const auto observer = _observer())
        observer->OnBoardOpened(source, record.SeenRank, rankNow, model.Replay.Bar.StepsReached,
                                service->GetSnapshot().PendingStepRewards.Count());
      co_await render(model);
    } catch (...) {
      // Kept instead of rethrown at once, so that the marking below still runs. The rethrow after
      // it takes the failure to the outer handler, which logs it.
      failure = std::current_exception();
    }
    // Seen, also when drawing it failed: the player was shown the board.
    service->MarkBoardSeen(record.MatchId, board);
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    Log::Error("{0}: loading or rendering the board failed: {1}", kOwner, error.what());
  }
}

Task<Handle> ZibboArenaUiScreens::InfoAsync(CancellationToken token) {
  const ZibboArenaServicePtr service = _service();
  const std::optional<ZibboArenaRecordView> record =
      service ? service->GetSnapshot().OpenRecord : std::nullopt;
  const ZibboArenaConfigPtr config = _config();
  // Unlike the board, the info page is requested even without an open record, and the model is
  // then created from an empty one.
  co_return co_await _modelPopups->OpenInfoAsync(
      ZibboArenaInfoViewModel::Create(record, config ? *config : ZibboArenaConfig(), false), token);
}

// The installer.

void ZibboArenaUiScreensInstaller::OnCreate() {
  _installed = std::make_shared<ZibboArenaUiScreens>();
  // Read before the new screens are set, or this would store the installer's own instance.
  _previous = ZibboArenaScreens::Current();
  ZibboArenaScreens::SetCurrent(_installed);
}

void ZibboArenaUiScreensInstaller::OnDestroy() {
  // Restores the former screens only if these are still current. When B was installed over A and A
  // is destroyed first, the current screens are B's and stay in place.
  if (ZibboArenaScreens::Current() == _installed) ZibboArenaScreens::SetCurrent(_previous);
}

}  // namespace pondero
