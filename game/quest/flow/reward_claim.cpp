/*
 * Pays a run's bulbs and marks the run claimed, in an order that survives an interruption. The
 * coordinator reads a snapshot, has the grant service credit the share under the run's id, then
 * claims in the event service and acknowledges the ledger record last. The run id ties these steps
 * together: a repeated claim meets the same ledger record instead of opening a new one.
 */
#include "game/quest/flow/reward_claim.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/economy/rewards/my_event_rewards_manager.h"
#include "game/extras/flights/reward_flight.h"

namespace pondero {
namespace {

struct Flight {
  std::optional<RewardFlightSource> source;
};

}  // namespace

std::optional<RewardFlightSource>& EconomyZibboQuestRewardGrantService::FlightSource() {
  return Global<Flight>().source;
}

EconomyZibboQuestRewardGrantService::EconomyZibboQuestRewardGrantService()
    : EconomyZibboQuestRewardGrantService(
          []() -> EventRewardService& { return MyEventRewardsManager::Service(); }) {}

EconomyZibboQuestRewardGrantService::EconomyZibboQuestRewardGrantService(
    std::function<EventRewardService&()> rewards)
    : _rewards(std::move(rewards)) {
  // Without this check an empty function would fail only at the first grant.
  if (!_rewards) throw ArgumentError("rewards");
}

// Undelivered records stay, since their bulbs are still owed. The current run's record stays too,
// because Deliver needs it to recognise a repeat.
void EconomyZibboQuestRewardGrantService::AcknowledgeEarlierRuns(EventRewardService& ledger,
                                                                 const std::string& currentRunId) {
  for (const PendingEventReward& pending : ledger.GetPending(EVENT_ID))
    if (pending.IsDelivered && pending.RewardId != currentRunId)
      ledger.Acknowledge(EVENT_ID, pending.RewardId);
}

Task<> EconomyZibboQuestRewardGrantService::GrantBulbsAsync(int bulbs, std::string grantId,
                                                            CancellationToken token) {
  // Cancellation is checked only here; once the ledger is touched, the grant no longer looks at
  // the token.
  token.ThrowIfCancelled();
  if (bulbs < 1) co_return;
  EventRewardService& ledger = _rewards();
  AcknowledgeEarlierRuns(ledger, grantId);
  const EventRewardAddResult added =
      ledger.AddPending(EVENT_ID, grantId, List<EventRewardItem>({EventRewardItem{"bulb", bulbs}}));
  // Any other result goes on to Deliver, so a record left by an interrupted attempt can still be
  // paid.
  if (added == EventRewardAddResult::Unsupported || added == EventRewardAddResult::Invalid)
    throw InvalidOperationError(
        fmt::format("The reward of Zibbo Quest run '{0}' could not be stored ({1}).", grantId,
                    EnumName(added)));
  EventRewardDelivery delivery = ledger.Deliver(EVENT_ID, grantId);
  // A repeat ends here, without a second flight of bulbs.
  if (delivery.Status == EventRewardDeliveryStatus::AlreadyDelivered) co_return;
  if (delivery.Status != EventRewardDeliveryStatus::Delivered)
    throw InvalidOperationError(
        fmt::format("The reward of Zibbo Quest run '{0}' could not be delivered ({1}).", grantId,
                    EnumName(delivery.Status)));
  if (const std::optional<RewardFlightSource>& source = FlightSource())
    RewardFlight::Fly(RewardKind::Bulb, bulbs, *source, RewardFlightStyleId::Burst);
  co_await delivery.TimedRewardsApplied;
}

Task<> EconomyZibboQuestRewardGrantService::AcknowledgeAsync(std::string grantId,
                                                             CancellationToken token) {
  token.ThrowIfCancelled();
  _rewards().Acknowledge(EVENT_ID, grantId);
  return {};
}

ZibboQuestRewardClaimCoordinator::ZibboQuestRewardClaimCoordinator(
    std::shared_ptr<IZibboQuestEventService> eventService,
    std::shared_ptr<IZibboQuestRewardGrantService> grantService)
    : _eventService(std::move(eventService)), _grantService(std::move(grantService)) {
  if (!_eventService) throw ArgumentError("eventService");
  if (!_grantService) throw ArgumentError("grantService");
}

// Take a share of 250 in a ready, unclaimed run: 250 is credited, the claim is stored, the record
// is acknowledged. If the game stops after the credit, the next call finds the run still ready,
// Deliver answers AlreadyDelivered, and only the claim and the acknowledgement follow.
Task<ZibboQuestRewardClaimResult> ZibboQuestRewardClaimCoordinator::ClaimAndGrantAsync(
    CancellationToken token) {
  const ZibboQuestSnapshotPtr snapshot = co_await _eventService->GetSnapshotAsync(token);
  const bool hasShare = snapshot->Reward && snapshot->Reward->PlayerShareBulbs > 0;
  if (hasShare && snapshot->EntryState == ZibboQuestEntryState::RewardReady &&
      !snapshot->Reward->IsClaimed)
    co_await _grantService->GrantBulbsAsync(snapshot->Reward->PlayerShareBulbs, snapshot->RunId,
                                            token);
  // Called even when nothing was granted. A grant that throws skips it, so the run is not marked
  // claimed without its bulbs.
  ZibboQuestRewardClaimResult result = co_await _eventService->ClaimRewardAsync(token);
  // Looks at the claim's own result: the ledger record must outlive the payment until the claim
  // has taken hold.
  if (hasShare && result.Snapshot->Reward && result.Snapshot->Reward->IsClaimed)
    co_await AcknowledgeAsync(snapshot->RunId, token);
  co_return result;
}

Task<> ZibboQuestRewardClaimCoordinator::AcknowledgeAsync(std::string runId,
                                                          CancellationToken token) {
  // The claim already stands here, so a failure is logged and not thrown; a later run's grant
  // drops the leftover record. Cancellation still reaches the caller.
  try {
    co_await _grantService->AcknowledgeAsync(runId, token);
  } catch (const CancelledError&) {
    throw;
  } catch (const std::exception& error) {
    Log::Error("{0} could not acknowledge the reward of run '{1}': {2}",
               "ZibboQuestRewardClaimCoordinator", runId, error.what());
  }
}

}  // namespace pondero
