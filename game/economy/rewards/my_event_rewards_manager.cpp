/*
 * Makes the shared ledger on first use and hands out the same one afterwards. It is put together
 * from the settings storage, the handlers for bulbs, boosters and timed entitlements, and the
 * network clock. The service lies in a global slot that can be replaced or cleared, and a cleared
 * slot is filled again by the next call to Service().
 */
#include "game/economy/rewards/my_event_rewards_manager.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/rewards/game_reward_handlers.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/libs/countdown/tarvo_countdown_manager.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {
namespace {

struct SharedLedger {
  std::shared_ptr<EventRewardService> service;
};

// A countdown that has changed is stored before the next frame.
Task<> WaitOneFrameAsync() { return NextFrame(); }

// The lambda fetches the entitlement when a reward is applied, not when the ledger is made.
template <class Entitlement>
std::shared_ptr<IEventRewardHandler> TimedHandler(std::string kind) {
  return std::make_shared<TimedEntitlementEventRewardHandler>(
      std::move(kind), []() -> TimedEntitlement& { return GameServices::Get<Entitlement>(); },
      [] { return WaitOneFrameAsync(); });
}

}  // namespace

// The reference may dangle once OverrideForTesting has replaced the service, so fetch it anew
// instead of keeping it.
EventRewardService& MyEventRewardsManager::Service() {
  auto& service = Global<SharedLedger>().service;
  if (!service) service = CreateService();
  return *service;
}

Task<> MyEventRewardsManager::ApplyOwedTimedRewardsAsync() {
  co_await TarvoCountdownManager::WhenInitialized();
  // Service() is called only after the wait, so a ledger replaced in the meantime is the one that
  // gets used.
  co_await Service().ApplyOwedTimedRewardsAsync();
}

void MyEventRewardsManager::OverrideForTesting(std::shared_ptr<EventRewardService> service) {
  Global<SharedLedger>().service = std::move(service);
}

std::shared_ptr<EventRewardService> MyEventRewardsManager::CreateService() {
  // Unlike the entitlements, the wallet and the booster stock are fetched right here, so both must
  // be available before the first call to Service().
  List<std::shared_ptr<IEventRewardHandler>> handlers{
      std::make_shared<BulbEventRewardHandler>(GameServices::Get<EconomyManager>())};
  for (const BoosterType type : BoosterIds::All) {
    handlers.push_back(std::make_shared<BoosterEventRewardHandler>(
        GameServices::Get<BoosterStockManager>(), type));
  }
  handlers.push_back(TimedHandler<EternalLifeManager>(PonderoEventRewardKinds::ETERNAL_LIFE));
  handlers.push_back(TimedHandler<AdFreeManager>(PonderoEventRewardKinds::AD_FREE));
  return std::make_shared<EventRewardService>(std::make_shared<KeyValueEventRewardStorage>(),
                                              handlers, NtpTimeProvider::UtcNow);
}

}  // namespace pondero
