#pragma once

#include <memory>

#include "engine/async/task_source.h"
#include "game/arena/model/arena_callbacks.h"
#include "game/arena/model/arena_clock.h"
#include "game/arena/model/arena_observer.h"
#include "game/arena/model/arena_ports.h"

namespace pondero {

enum class ZibboArenaSubmitPassResult { NothingToSend = 0, AllConfirmed = 1, StoppedOffline = 2 };
ENUM_NAMES(ZibboArenaSubmitPassResult, NothingToSend, AllConfirmed, StoppedOffline)

namespace ZibboArenaRetrySchedule {
// Zero before the first failure, then 5, 15, 30, 60 and 120 seconds.
TimeSpan DelayAfter(int consecutiveFailures);
}  // namespace ZibboArenaRetrySchedule

// Carries the device's scores to the server afterwards, so that a win never waits for the network:
// the whole total each time, read back from the server when an earlier send may have arrived.
class ZibboArenaScoreSubmitter : public Owner {
 public:
  ZibboArenaScoreSubmitter(std::shared_ptr<IZibboArenaTournamentClient> tournament,
                           std::shared_ptr<IZibboArenaClock> clock,
                           std::shared_ptr<IZibboArenaEventObserver> observer,
                           ZibboArenaServiceCallbacks callbacks);

  bool HasUnsent();
  int ConsecutiveFailures = 0;
  // At most one pass runs and one waits; whoever asks during a pass shares the waiting one.
  Task<ZibboArenaSubmitPassResult> RunPassAsync(CancellationToken token = {});
  // Waits at most so long for a pass; running out of time is no error.
  Task<> FlushAsync(TimeSpan maxWait, CancellationToken token = {});

  static bool NeedsSubmit(const ZibboArenaRecordData& record);

 private:
  Task<ZibboArenaSubmitPassResult> NextPass();
  Task<ZibboArenaSubmitPassResult> RunOnePassAsync();
  Task<ZibboArenaSubmitPassResult> RunAfterRunningPassAsync(Task<> running);
  Task<ZibboArenaSubmitPassResult> SubmitAllAsync();
  Task<bool> SubmitRecordAsync(ZibboArenaRecordPtr record);
  Task<bool> CheckServerScoreAsync(ZibboArenaRecordPtr record);
  Task<bool> SendScoreAsync(ZibboArenaRecordPtr record);
  void MarkConfirmed(ZibboArenaRecordData& record);
  void RecordFailure(ZibboArenaRecordData& record);
  void DropRefused(ZibboArenaRecordData& record, int64_t score, ZibboArenaRejection rejection,
                   const std::optional<std::string>& detail);
  void Drop(ZibboArenaRecordData& record, ZibboArenaDropReason reason);

  std::shared_ptr<IZibboArenaTournamentClient> _tournament;
  std::shared_ptr<IZibboArenaClock> _clock;
  std::shared_ptr<IZibboArenaEventObserver> _observer;
  ZibboArenaServiceCallbacks _callbacks;
  std::optional<TaskSource<>> _runningPass;
  std::optional<Task<ZibboArenaSubmitPassResult>> _queuedPass;
};

}  // namespace pondero
