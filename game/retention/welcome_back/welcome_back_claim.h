#pragma once

#include <functional>
#include <map>

#include "game/economy/rewards/event_reward_service.h"
#include "game/extras/flights/reward_claim.h"
#include "game/retention/welcome_back/welcome_back_analytics.h"

namespace pondero {

// Pays a welcome-back gift through the ledger, closes the popup, flies each item home, then takes
// the entry off the ledger; a stop after paying is tidied up at the next start.
class WelcomeBackClaim {
 public:
  static constexpr double FLIGHT_STAGGER_SECONDS = 0.15;
  static const List<std::string>& FlightOrder();

  WelcomeBackClaim(EventRewardService* rewards, std::shared_ptr<IHomeRewardFlights> flights,
                   std::function<Disposable()> holdHome,
                   std::function<Task<>(double)> delayUnscaledAsync,
                   std::shared_ptr<IWelcomeBackAnalyticsSink> sink);

  Task<bool> ClaimAsync(PendingEventReward reward,
                        std::map<std::string, RewardFlightSource> sources,
                        AsyncFn<void()> closeAsync,
                        std::function<std::optional<WelcomeBackRecord>()> readRecord,
                        std::function<int()> readLevelNo);

 private:
  std::optional<List<EventRewardItem>> Pay(const std::string& rewardId);

  EventRewardService* _rewards;
  std::shared_ptr<IHomeRewardFlights> _flights;
  std::function<Disposable()> _holdHome;
  std::function<Task<>(double)> _delayUnscaledAsync;
  std::shared_ptr<IWelcomeBackAnalyticsSink> _sink;
};

}  // namespace pondero
