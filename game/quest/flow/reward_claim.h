#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/economy/rewards/event_reward_service.h"
#include "game/extras/flights/reward_flight_source.h"
#include "game/quest/service/event_service.h"

namespace pondero {

class IZibboQuestRewardGrantService {
 public:
  virtual ~IZibboQuestRewardGrantService() = default;
  virtual Task<> GrantBulbsAsync(int bulbs, std::string grantId, CancellationToken token) = 0;
  virtual Task<> AcknowledgeAsync(std::string grantId, CancellationToken token) = 0;
};

// Pays a run's share through the game's event-reward ledger, which pays each run once however the
// game is stopped in between.
class EconomyZibboQuestRewardGrantService final : public IZibboQuestRewardGrantService {
 public:
  static constexpr auto EVENT_ID = "zibbo_quest";
  // Where the paid bulbs start their flight: the reward popup sets it for the time of its claim.
  static std::optional<RewardFlightSource>& FlightSource();

  EconomyZibboQuestRewardGrantService();
  explicit EconomyZibboQuestRewardGrantService(std::function<EventRewardService&()> rewards);

  Task<> GrantBulbsAsync(int bulbs, std::string grantId, CancellationToken token) override;
  Task<> AcknowledgeAsync(std::string grantId, CancellationToken token) override;
  // Drops the delivered records of earlier runs whose acknowledgement was lost.
  static void AcknowledgeEarlierRuns(EventRewardService& ledger, const std::string& currentRunId);

 private:
  std::function<EventRewardService&()> _rewards;
};

class ZibboQuestRewardClaimCoordinator {
 public:
  ZibboQuestRewardClaimCoordinator(std::shared_ptr<IZibboQuestEventService> eventService,
                                   std::shared_ptr<IZibboQuestRewardGrantService> grantService);
  // Credits first and marks claimed after: a claim cut short in between pays nothing more later.
  Task<ZibboQuestRewardClaimResult> ClaimAndGrantAsync(CancellationToken token);
  Task<> AcknowledgeAsync(std::string runId, CancellationToken token);

 private:
  std::shared_ptr<IZibboQuestEventService> _eventService;
  std::shared_ptr<IZibboQuestRewardGrantService> _grantService;
};

}  // namespace pondero
