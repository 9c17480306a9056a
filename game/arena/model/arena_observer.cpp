/*
 * Passes each arena report to the observer set as the target, with one short method for each kind
 * of report. Each method wraps its call in a lambda and hands it to Forward, which copies the
 * target pointer, returns at once when none is set, and otherwise runs the call under Guarded. A
 * report made before a target is set is dropped, not kept for later.
 */
#include "game/arena/model/arena_observer.h"

namespace pondero {

void ForwardingZibboArenaEventObserver::OnJoined(const ZibboArenaRecordView& record, int levelNo,
                                                 int reachedLevelNo) {
  // The view is passed by reference the whole way, so a target that needs it after the call must
  // keep its own copy.
  Forward([&](auto& target) { target.OnJoined(record, levelNo, reachedLevelNo); });
}
void ForwardingZibboArenaEventObserver::OnLevelRecorded(const ZibboArenaRecordView& record,
                                                        const std::string& result,
                                                        int multiplierBefore, int64_t points,
                                                        int skips, int levelNo,
                                                        const std::optional<std::string>& levelId) {
  // Losses arrive here too, with zero points, skips and level number and no level id, so a target
  // must tell them from wins by the result text.
  Forward([&](auto& target) {
    target.OnLevelRecorded(record, result, multiplierBefore, points, skips, levelNo, levelId);
  });
}
void ForwardingZibboArenaEventObserver::OnSubmitRecovered(int attempts, TimeSpan delay) {
  Forward([&](auto& target) { target.OnSubmitRecovered(attempts, delay); });
}
void ForwardingZibboArenaEventObserver::OnSubmitDropped(ZibboArenaDropReason reason,
                                                        int64_t unsentPoints) {
  Forward([&](auto& target) { target.OnSubmitDropped(reason, unsentPoints); });
}
void ForwardingZibboArenaEventObserver::OnFinalRankResolved(const ZibboArenaRecordView& record,
                                                            bool rankRewardEarned) {
  Forward([&](auto& target) { target.OnFinalRankResolved(record, rankRewardEarned); });
}
void ForwardingZibboArenaEventObserver::OnEntryBlocked(const std::string& reason) {
  Forward([&](auto& target) { target.OnEntryBlocked(reason); });
}
void ForwardingZibboArenaEventObserver::OnRecordsChanged() {
  Forward([&](auto& target) { target.OnRecordsChanged(); });
}
void ForwardingZibboArenaEventObserver::OnBoardOpened(ZibboArenaBoardSource source,
                                                      std::optional<int> rankSeen,
                                                      std::optional<int> rankNow, int newSteps,
                                                      int claimableSteps) {
  Forward([&](auto& target) {
    target.OnBoardOpened(source, rankSeen, rankNow, newSteps, claimableSteps);
  });
}

}  // namespace pondero
