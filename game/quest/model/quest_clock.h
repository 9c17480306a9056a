#pragma once

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "game/quest/model/quest_state.h"

// What the quest's parts share besides its rules: the clock, the latest level submission, and the
// two signals that ask open screens to read the quest again.
namespace pondero {

class IZibboQuestTimeProvider {
 public:
  virtual ~IZibboQuestTimeProvider() = default;
  virtual DateTime UtcNow() = 0;
  // Confirmed by a time server: no run opens on a clock that is not.
  virtual bool IsTrusted() = 0;
};

// The time server's clock, which moving the device's clock does not move.
class NtpZibboQuestTimeProvider final : public IZibboQuestTimeProvider {
 public:
  DateTime UtcNow() override;
  bool IsTrusted() override;
  // One attempt when not yet synchronised; whether it is now.
  Task<bool> TrySynchronizeAsync();
};

// The level result that the steps after a level wait for before they read the quest.
namespace ZibboQuestPostLevelResultQueue {
Task<ZibboQuestFlowDecision> LatestSubmission();
void Store(Task<ZibboQuestFlowDecision> decisionTask);
}  // namespace ZibboQuestPostLevelResultQueue

// For the board and the reward popup.
namespace ZibboQuestSnapshotRefreshNotifier {
Event<>& RefreshRequested();
inline void RequestRefresh() { RefreshRequested()(); }
}  // namespace ZibboQuestSnapshotRefreshNotifier

// For the home screen's quest icon.
namespace ZibboQuestEntryRefreshNotifier {
Event<>& RefreshRequested();
inline void RequestRefresh() { RefreshRequested()(); }
}  // namespace ZibboQuestEntryRefreshNotifier

}  // namespace pondero
