/*
 * Declares the outcome of a reward claim and the coordinator that produces it: Claim pays and
 * reports the items for display, and Complete acknowledges the reward afterwards.
 */
#pragma once

#include <functional>
#include <memory>

#include "game/arena/model/arena_grants.h"

namespace pondero {

enum class ZibboArenaClaimStatus { Paid = 0, AlreadyPaid = 1, NotFound = 2, Failed = 3 };
ENUM_NAMES(ZibboArenaClaimStatus, Paid, AlreadyPaid, NotFound, Failed)

struct ZibboArenaClaimResult {
  // Drops the items for every status but Paid, so a result cannot be built that reports items for
  // a claim that paid nothing.
  ZibboArenaClaimResult(ZibboArenaClaimStatus status, ZibboArenaRewards items)
      : Status(status),
        Items(status == ZibboArenaClaimStatus::Paid ? std::move(items) : ZibboArenaRewards{}) {}
  ZibboArenaClaimStatus Status;
  ZibboArenaRewards Items;  // what this claim paid; empty unless it paid
  bool PaidNow() const { return Status == ZibboArenaClaimStatus::Paid; }
};

// The one place where the flow pays arena rewards. Never throws.
class ZibboArenaClaimCoordinator {
 public:
  ZibboArenaClaimCoordinator();
  explicit ZibboArenaClaimCoordinator(
      std::function<std::shared_ptr<IZibboArenaRewardGrants>()> grants);
  ZibboArenaClaimResult Claim(const std::string& rewardId);
  void Complete(const std::string& rewardId);
  static ZibboArenaRewards ItemsOf(IZibboArenaRewardGrants& grants, const std::string& rewardId);

 private:
  // Called for each claim or completion instead of keeping one grants object, so a replaced one is
  // picked up.
  std::function<std::shared_ptr<IZibboArenaRewardGrants>()> _grants;
};

}  // namespace pondero
