/*
 * Pays pending arena rewards through the grants and turns their answers, and standard exceptions,
 * into a claim status. Claim looks up the items and then delivers them, while Complete
 * acknowledges the reward as a separate step. The grants are fetched anew for each call, so the
 * coordinator keeps no reward state of its own.
 */
#include "game/arena/flow/reward_claims.h"

#include "engine/base/log.h"
#include "game/arena/runtime/arena_runtime.h"

namespace pondero {

ZibboArenaClaimCoordinator::ZibboArenaClaimCoordinator()
    : ZibboArenaClaimCoordinator([] { return ZibboArenaRuntime::Grants(); }) {}

ZibboArenaClaimCoordinator::ZibboArenaClaimCoordinator(
    std::function<std::shared_ptr<IZibboArenaRewardGrants>()> grants)
    : _grants(std::move(grants)) {
  if (!_grants) throw ArgumentError("grants is required.");
}

ZibboArenaRewards ZibboArenaClaimCoordinator::ItemsOf(IZibboArenaRewardGrants& grants,
                                                      const std::string& rewardId) {
  for (const auto& reward : grants.GetPending()) {
    if (reward.RewardId == rewardId) return reward.Items;
  }
  // An unknown id gives empty items, not an error; Claim still calls Deliver, whose answer decides
  // the status.
  return {};
}

ZibboArenaClaimResult ZibboArenaClaimCoordinator::Claim(const std::string& rewardId) {
  try {
    // Fetched inside the try, so a failure to get the grants also comes back as Failed.
    const auto grants = _grants();
    // Read before paying: a claim that pays nothing gives no items, so none is had twice.
    ZibboArenaRewards items = ItemsOf(*grants, rewardId);
    switch (grants->Deliver(rewardId)) {
      case ZibboArenaDeliveryResult::Delivered:
        return {ZibboArenaClaimStatus::Paid, std::move(items)};
      case ZibboArenaDeliveryResult::AlreadyDelivered:
        return {ZibboArenaClaimStatus::AlreadyPaid, {}};
      case ZibboArenaDeliveryResult::NotFound:
        return {ZibboArenaClaimStatus::NotFound, {}};
      default:
        Log::Error(
            "ZibboArenaClaimCoordinator: the reward '{}' could not be paid; it stays pending.",
            rewardId);
        return {ZibboArenaClaimStatus::Failed, {}};
    }
  } catch (const std::exception& error) {
    Log::Error("{}: claiming the reward '{}' failed: {}", "ZibboArenaClaimCoordinator", rewardId,
               error.what());
    return {ZibboArenaClaimStatus::Failed, {}};
  }
}

void ZibboArenaClaimCoordinator::Complete(const std::string& rewardId) {
  try {
    // A failure here is only logged, and the caller gets no sign that the reward was not
    // acknowledged.
    _grants()->Acknowledge(rewardId);
  } catch (const std::exception& error) {
    Log::Error("{}: completing the reward '{}' failed: {}", "ZibboArenaClaimCoordinator", rewardId,
               error.what());
  }
}

}  // namespace pondero
