/*
 * Declares the screens that answer the arena's requests and the component that installs them. The
 * public overrides only forward to private coroutines of matching purpose, which do the work and
 * may throw. What they need comes in through the constructor: popups as shared objects, and the
 * runtime's parts as functions that are called when needed. Two further coroutines load the rows
 * for pages that are already open.
 */
#pragma once

#include <memory>

#include "game/arena/flow/board_opener.h"
#include "game/arena/ui/entry_view.h"
#include "game/arena/ui/popup_loading.h"
#include "game/libs/prelude.h"

namespace pondero {

// The arena's real screens: what each request shows, in which order, and the rows filled in
// once the page is up. No operation fails to its caller.
class ZibboArenaUiScreens final : public IZibboArenaScreens {
 public:
  // Uses the UI manager's popup loader and the running arena's service, config and observer.
  ZibboArenaUiScreens();
  // Replaces the popup loader and keeps the other defaults. The model popups are built on the same
  // loader.
  explicit ZibboArenaUiScreens(std::shared_ptr<IZibboArenaPopupLoader> popups);
  // The other constructors end here. An empty argument throws ArgumentError, so the members are
  // all set in a finished object.
  ZibboArenaUiScreens(std::shared_ptr<IZibboArenaPopupLoader> popups,
                      std::shared_ptr<IZibboArenaModelPopups> modelPopups,
                      std::function<ZibboArenaServicePtr()> service,
                      std::function<ZibboArenaConfigPtr()> config,
                      std::function<IZibboArenaEntryScoreTarget*()> homeIcon,
                      std::shared_ptr<ZibboArenaBoardOpener> boardOpener,
                      std::function<Disposable()> holdHome,
                      std::function<std::shared_ptr<IZibboArenaEventObserver>()> observer);

  Task<ZibboArenaScreenHandle> ShowScoreAsync(ZibboArenaLevelResultData result,
                                              ZibboArenaScreenHost host,
                                              CancellationToken token) override;
  Task<ZibboArenaScreenHandle> ShowStepRewardsAsync(List<ZibboArenaPendingReward> rewards,
                                                    ZibboArenaScreenHost host,
                                                    CancellationToken token) override;
  Task<ZibboArenaScreenHandle> ShowResultAsync(ZibboArenaRecordView ended,
                                               std::optional<ZibboArenaPendingReward> rankReward,
                                               List<ZibboArenaPendingReward> otherRewards,
                                               ZibboArenaScreenHost host,
                                               CancellationToken token) override;
  // The marks are called as the started popup and the tutorial open, not when the whole intro is
  // over.
  Task<ZibboArenaScreenHandle> ShowIntroAsync(ZibboArenaRecordView open,
                                              std::optional<ZibboArenaPendingReward> entryBonus,
                                              bool withTutorial, bool openBoardAfter,
                                              ZibboArenaIntroMarks marks, ZibboArenaScreenHost host,
                                              CancellationToken token) override;
  // Opens the board for the record that is open now, and opens nothing if there is none.
  Task<ZibboArenaScreenHandle> ShowBoardAsync(ZibboArenaBoardSource source,
                                              ZibboArenaScreenHost host,
                                              std::shared_ptr<ZibboArenaBoardExit> exit,
                                              CancellationToken token) override;
  Task<ZibboArenaScreenHandle> ShowInfoAsync(ZibboArenaScreenHost host,
                                             CancellationToken token) override;

 private:
  // These six may throw, so call them through the public requests, which log the failure.
  Task<ZibboArenaScreenHandle> ScoreAsync(ZibboArenaLevelResultData result,
                                          ZibboArenaScreenHost host, CancellationToken token);
  Task<ZibboArenaScreenHandle> StepRewardsAsync(List<ZibboArenaPendingReward> rewards,
                                                ZibboArenaScreenHost host, CancellationToken token);
  Task<ZibboArenaScreenHandle> ResultAsync(ZibboArenaRecordView ended,
                                           std::optional<ZibboArenaPendingReward> rankReward,
                                           List<ZibboArenaPendingReward> otherRewards,
                                           ZibboArenaScreenHost host, CancellationToken token);
  Task<ZibboArenaScreenHandle> IntroAsync(ZibboArenaRecordView open,
                                          std::optional<ZibboArenaPendingReward> entryBonus,
                                          bool withTutorial, bool openBoardAfter,
                                          ZibboArenaIntroMarks marks, ZibboArenaScreenHost host,
                                          CancellationToken token);
  Task<ZibboArenaScreenHandle> BoardAsync(ZibboArenaBoardSource source,
                                          std::shared_ptr<ZibboArenaBoardExit> exit,
                                          CancellationToken token);
  Task<ZibboArenaScreenHandle> InfoAsync(CancellationToken token);
  // The two fill tasks are started without being awaited, so they log their own failures.
  Task<> FillResultRowsAsync(ZibboArenaServicePtr service, ZibboArenaRecordView ended,
                             std::optional<ZibboArenaPendingReward> rankReward,
                             List<ZibboArenaPendingReward> otherRewards,
                             IZibboArenaModelPopups::RenderResult render);
  // Takes a render function, so loading, reporting and marking as seen do not depend on the layout
  // type.
  Task<> FillBoardAsync(ZibboArenaServicePtr service, ZibboArenaBoardSource source,
                        ZibboArenaRecordView record,
                        std::function<Task<>(ZibboArenaBoardViewModel)> render);

  // Used directly for the board layout only. Other popups go through the model popups.
  std::shared_ptr<IZibboArenaPopupLoader> _popups;
  std::shared_ptr<IZibboArenaModelPopups> _modelPopups;
  // May return null: the board then does not open, the result page keeps its loading model, and
  // the info page opens without a record.
  std::function<ZibboArenaServicePtr()> _service;
  // May return null, in which case a default config takes its place.
  std::function<ZibboArenaConfigPtr()> _config;
  // Returns a pointer that is not owned, or null when there is no icon to play on.
  std::function<IZibboArenaEntryScoreTarget*()> _homeIcon;
  // Opens the board at the end of an intro. A direct board request does not use it.
  std::shared_ptr<ZibboArenaBoardOpener> _boardOpener;
  // Handed to the post-join chain and not called here.
  std::function<Disposable()> _holdHome;
  // Asked after each board load. Null means that nobody is told.
  std::function<std::shared_ptr<IZibboArenaEventObserver>()> _observer;
};

// While it lives, the arena's requests reach the real screens.
class ZibboArenaUiScreensInstaller final : public Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  // Null until OnCreate has run. The instance is still held after OnDestroy.
  const std::shared_ptr<IZibboArenaScreens>& Installed() const { return _installed; }

 private:
  // The second is what was current before OnCreate, and may be put back by OnDestroy.
  std::shared_ptr<IZibboArenaScreens> _installed, _previous;
};

}  // namespace pondero
