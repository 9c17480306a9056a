#pragma once

#include <memory>

#include "game/arena/flow/reward_claims.h"
#include "game/arena/model/arena_observer.h"
#include "game/extras/flights/reward_collect_sequence.h"
#include "game/libs/prelude.h"

namespace pondero {

class IZibboArenaRewardClaimer {
 public:
  virtual ~IZibboArenaRewardClaimer() = default;
  // What was paid now: nothing when already paid, not found, or failed.
  virtual ZibboArenaRewards Claim(const std::string& rewardId) = 0;
  virtual void Complete(const std::string& rewardId) = 0;
};

class CoordinatorZibboArenaRewardClaimer final : public IZibboArenaRewardClaimer {
 public:
  CoordinatorZibboArenaRewardClaimer();
  explicit CoordinatorZibboArenaRewardClaimer(
      std::shared_ptr<ZibboArenaClaimCoordinator> coordinator);
  ZibboArenaRewards Claim(const std::string& rewardId) override;
  void Complete(const std::string& rewardId) override { _coordinator->Complete(rewardId); }

 private:
  std::shared_ptr<ZibboArenaClaimCoordinator> _coordinator;
};

// Pays the rewards of a collect page, then acknowledges every one it claimed, together.
class ZibboArenaClaimFlow {
 public:
  explicit ZibboArenaClaimFlow(std::shared_ptr<IZibboArenaRewardClaimer> claimer);
  // Adds what was paid to `paid`. A failure is thrown on after the rewards before it are
  // acknowledged.
  void Claim(const List<std::string>& rewardIds, ZibboArenaRewards& paid);
  void Complete(const List<std::string>& claimed);

  // After any acknowledgement: the home icon refreshes.
  static ZibboArenaHandlers& Completed();
  static void ClearStaticState();

 private:
  std::shared_ptr<IZibboArenaRewardClaimer> _claimer;
};

// The arena's kinds that fly home, in the order of its reward lists.
namespace ZibboArenaCollectFlights {
RewardCollectStyle Style();
List<CollectedReward> ToCollected(const ZibboArenaRewards& paid);
}  // namespace ZibboArenaCollectFlights

}  // namespace pondero
