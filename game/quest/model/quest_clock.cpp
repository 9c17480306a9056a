#include "game/quest/model/quest_clock.h"

#include "engine/base/global.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {
namespace {

struct Queue {
  std::optional<Task<ZibboQuestFlowDecision>> latest;
};

// The two signals are one kind: a parameterless event of the process.
template <int Which>
struct Signal {
  Event<> requested;
};

}  // namespace

DateTime NtpZibboQuestTimeProvider::UtcNow() {
  return NtpTimeProvider::UtcNow().WithKind(DateTimeKind::Utc);
}

bool NtpZibboQuestTimeProvider::IsTrusted() { return NtpTimeProvider::IsSynchronized(); }

Task<bool> NtpZibboQuestTimeProvider::TrySynchronizeAsync() {
  if (NtpTimeProvider::IsSynchronized()) co_return true;
  co_await NtpTimeProvider::SynchronizeOnceAsync();
  co_return NtpTimeProvider::IsSynchronized();
}

Task<ZibboQuestFlowDecision> ZibboQuestPostLevelResultQueue::LatestSubmission() {
  const auto& latest = Global<Queue>().latest;
  if (latest) return *latest;
  // Nothing submitted yet counts as a submission that has already finished.
  return Task<ZibboQuestFlowDecision>();
}

void ZibboQuestPostLevelResultQueue::Store(Task<ZibboQuestFlowDecision> decisionTask) {
  Global<Queue>().latest = std::move(decisionTask);
}

Event<>& ZibboQuestSnapshotRefreshNotifier::RefreshRequested() {
  return Global<Signal<0>>().requested;
}
Event<>& ZibboQuestEntryRefreshNotifier::RefreshRequested() {
  return Global<Signal<1>>().requested;
}

}  // namespace pondero
