#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/task_source.h"
#include "game/arena/model/arena_service.h"

namespace pondero {

// The screen that an arena screen is shown over.
enum class ZibboArenaScreenHost { Home = 0, LevelEnd = 1 };
ENUM_NAMES(ZibboArenaScreenHost, Home, LevelEnd)

// Whether a screen opened, and when it and all it chains have closed.
class ZibboArenaScreenHandle {
 public:
  explicit ZibboArenaScreenHandle(std::optional<Task<>> closed)
      : Opened(true), IsSettled(false), Closed(closed.value_or(CompletedTask())) {}
  explicit ZibboArenaScreenHandle(bool settled)
      : Opened(false), IsSettled(settled), Closed(CompletedTask()) {}
  static const ZibboArenaScreenHandle NotOpened;
  static const ZibboArenaScreenHandle Settled;

  bool Opened;
  bool IsSettled;  // nothing opened, but the request counts as dealt with
  Task<> Closed;
};

// Handed to the board page: do step-reward popups follow it, and when are they done.
class ZibboArenaBoardExit {
 public:
  explicit ZibboArenaBoardExit(std::function<bool()> hasClosingPopups);
  bool HasClosingPopups() const { return _hasClosingPopups(); }
  Task<> ClosingPopupsClosed() const { return _closed.GetTask(); }
  void MarkClosingPopupsClosed() const { _closed.TrySetResult(); }

 private:
  std::function<bool()> _hasClosingPopups;
  TaskSource<> _closed;
};

// Told as each part of an intro opens: the started popup, which is the intro itself, and the
// tutorial. A part that did not open is still owed.
struct ZibboArenaIntroMarks {
  std::function<void()> introShown, tutorialShown;
};

// What the arena's flow asks of its screens. No operation fails to its caller.
class IZibboArenaScreens {
 public:
  virtual ~IZibboArenaScreens() = default;
  virtual Task<ZibboArenaScreenHandle> ShowScoreAsync(ZibboArenaLevelResultData result,
                                                      ZibboArenaScreenHost host,
                                                      CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> ShowStepRewardsAsync(List<ZibboArenaPendingReward> rewards,
                                                            ZibboArenaScreenHost host,
                                                            CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> ShowResultAsync(
      ZibboArenaRecordView ended, std::optional<ZibboArenaPendingReward> rankReward,
      List<ZibboArenaPendingReward> otherRewards, ZibboArenaScreenHost host,
      CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> ShowIntroAsync(
      ZibboArenaRecordView open, std::optional<ZibboArenaPendingReward> entryBonus,
      bool withTutorial, bool openBoardAfter, ZibboArenaIntroMarks marks, ZibboArenaScreenHost host,
      CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> ShowBoardAsync(ZibboArenaBoardSource source,
                                                      ZibboArenaScreenHost host,
                                                      std::shared_ptr<ZibboArenaBoardExit> exit,
                                                      CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> ShowInfoAsync(ZibboArenaScreenHost host,
                                                     CancellationToken token) = 0;
};

// Screens that show nothing: what the flow meets until the real screens are installed.
class NullZibboArenaScreens final : public IZibboArenaScreens {
 public:
  static const std::shared_ptr<NullZibboArenaScreens>& Instance();
  Task<ZibboArenaScreenHandle> ShowScoreAsync(ZibboArenaLevelResultData, ZibboArenaScreenHost,
                                              CancellationToken) override;
  Task<ZibboArenaScreenHandle> ShowStepRewardsAsync(List<ZibboArenaPendingReward>,
                                                    ZibboArenaScreenHost,
                                                    CancellationToken) override;
  Task<ZibboArenaScreenHandle> ShowResultAsync(ZibboArenaRecordView,
                                               std::optional<ZibboArenaPendingReward>,
                                               List<ZibboArenaPendingReward>, ZibboArenaScreenHost,
                                               CancellationToken) override;
  Task<ZibboArenaScreenHandle> ShowIntroAsync(ZibboArenaRecordView,
                                              std::optional<ZibboArenaPendingReward>, bool, bool,
                                              ZibboArenaIntroMarks, ZibboArenaScreenHost,
                                              CancellationToken) override;
  Task<ZibboArenaScreenHandle> ShowBoardAsync(ZibboArenaBoardSource, ZibboArenaScreenHost,
                                              std::shared_ptr<ZibboArenaBoardExit>,
                                              CancellationToken) override;
  Task<ZibboArenaScreenHandle> ShowInfoAsync(ZibboArenaScreenHost, CancellationToken) override;
};

namespace ZibboArenaScreens {
// Never null: setting none puts the null screens back.
const std::shared_ptr<IZibboArenaScreens>& Current();
void SetCurrent(std::shared_ptr<IZibboArenaScreens> screens);
void ClearStaticState();
}  // namespace ZibboArenaScreens

}  // namespace pondero
