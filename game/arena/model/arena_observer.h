#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/time_span.h"
#include "game/arena/model/arena_store.h"

namespace pondero {

struct ZibboArenaRecordView;

// Why the board page was opened.
enum class ZibboArenaBoardSource { Icon = 0, Chain = 1, AutoHome = 2, AutoLevelEnd = 3 };
ENUM_NAMES(ZibboArenaBoardSource, Icon, Chain, AutoHome, AutoLevelEnd)

// What happens to the player's tournament, for analytics. Views are taken after the change.
class IZibboArenaEventObserver {
 public:
  virtual ~IZibboArenaEventObserver() = default;
  virtual void OnJoined(const ZibboArenaRecordView& record, int levelNo, int reachedLevelNo) {}
  virtual void OnLevelRecorded(const ZibboArenaRecordView& record, const std::string& result,
                               int multiplierBefore, int64_t points, int skips, int levelNo,
                               const std::optional<std::string>& levelId) {}
  virtual void OnSubmitRecovered(int attempts, TimeSpan delay) {}
  virtual void OnSubmitDropped(ZibboArenaDropReason reason, int64_t unsentPoints) {}
  virtual void OnFinalRankResolved(const ZibboArenaRecordView& record, bool rankRewardEarned) {}
  virtual void OnEntryBlocked(const std::string& reason) {}
  virtual void OnRecordsChanged() {}
  virtual void OnBoardOpened(ZibboArenaBoardSource source, std::optional<int> rankSeen,
                             std::optional<int> rankNow, int newSteps, int claimableSteps) {}
};

class NoOpZibboArenaEventObserver final : public IZibboArenaEventObserver {};

// Passes each report on to a target that may be set later; a failing target is logged, and never
// reaches the code that reports.
class ForwardingZibboArenaEventObserver final : public IZibboArenaEventObserver {
 public:
  std::shared_ptr<IZibboArenaEventObserver> Target;

  void OnJoined(const ZibboArenaRecordView& record, int levelNo, int reachedLevelNo) override;
  void OnLevelRecorded(const ZibboArenaRecordView& record, const std::string& result,
                       int multiplierBefore, int64_t points, int skips, int levelNo,
                       const std::optional<std::string>& levelId) override;
  void OnSubmitRecovered(int attempts, TimeSpan delay) override;
  void OnSubmitDropped(ZibboArenaDropReason reason, int64_t unsentPoints) override;
  void OnFinalRankResolved(const ZibboArenaRecordView& record, bool rankRewardEarned) override;
  void OnEntryBlocked(const std::string& reason) override;
  void OnRecordsChanged() override;
  void OnBoardOpened(ZibboArenaBoardSource source, std::optional<int> rankSeen,
                     std::optional<int> rankNow, int newSteps, int claimableSteps) override;

 private:
  template <class Call>
  void Forward(Call call) {
    const auto target = Target;
    if (!target) return;
    Guarded([&] { call(*target); });
  }
};

// Every arena event is raised this way: each handler on its own, one that throws is logged and the
// next still runs, over the handlers there were when it began.
using ZibboArenaHandlers = IsolatedEvent<>;

}  // namespace pondero
