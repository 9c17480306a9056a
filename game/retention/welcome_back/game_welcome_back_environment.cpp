/*
 * Connects the welcome-back feature to the rest of the game by answering its questions and passing
 * on its requests. Nearly all of it forwards straight to a static manager or to an interface
 * looked up through Seam, and no state is kept here, so each answer is as fresh as its source. The
 * pending-reward methods at the end work on the shared reward ledger under one event id.
 */
#include "engine/base/seam.h"
#include "game/backend/session/tarvo_api.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/offers/my_iap_offers_manager.h"
#include "game/economy/rewards/my_event_rewards_manager.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/libs/time/ntp_time_provider.h"
#include "game/retention/daily_gift/daily_gift_manager.h"
#include "game/retention/welcome_back/welcome_back_environment.h"
#include "platform/device.h"

namespace pondero {

WelcomeBackConfig GameWelcomeBackEnvironment::Config() { return WelcomeBackConfigs::Config(); }
// Answers from the manager's initialized flag; no fetch is started by asking.
bool GameWelcomeBackEnvironment::IsRemoteConfigFetched() {
  return FirebaseRemoteConfigManager::IsInitialized();
}
// Tells whether the network clock has synchronized, which is worth checking before relying on the
// two times below.
bool GameWelcomeBackEnvironment::IsClockTrusted() { return NtpTimeProvider::IsSynchronized(); }
DateTime GameWelcomeBackEnvironment::UtcNow() { return NtpTimeProvider::UtcNow(); }
// Built on the provider's Now rather than UtcNow and cut to the date, so it changes at local
// midnight and not at UTC midnight.
DateTime GameWelcomeBackEnvironment::LocalToday() { return NtpTimeProvider::Now().Date(); }
// The game counts as ready as soon as the UI manager exists.
bool GameWelcomeBackEnvironment::IsGameReady() { return UIManager::HasInstance(); }
int GameWelcomeBackEnvironment::ReachedLevel() {
  return LevelManager::ReachedLevelNo(LevelType::Main);
}
bool GameWelcomeBackEnvironment::IsLinked() { return Seam<IWelcomeBackSocial>().IsLinked(); }
bool GameWelcomeBackEnvironment::IsAuthenticated() {
  // The order matters: the authentication service is asked for only once the services have been
  // created, and before that the answer is simply false.
  return TarvoApi::IsServicesCreated() && TarvoApi::AuthenticationService().IsAuthenticated();
}
bool GameWelcomeBackEnvironment::IsSocialLoginBusy() {
  return Seam<IWelcomeBackSocial>().IsSocialLoginBusy();
}
bool GameWelcomeBackEnvironment::IsSocialLoginHolding() {
  return Seam<IWelcomeBackSocial>().IsSocialLoginHolding();
}
bool GameWelcomeBackEnvironment::IsAdsRemoved() { return MyIAPManager::IsAdsRemoved(); }
std::optional<DateTime> GameWelcomeBackEnvironment::LastClaimLocalDate() {
  return DailyGiftManager::LastClaimLocalDate();
}
bool GameWelcomeBackEnvironment::IsNetworkReachable() {
  return Seam<platform::IDevice>().IsNetworkReachable();
}
// Hands nothing back to the caller, who learns of success by asking IsClockTrusted later.
void GameWelcomeBackEnvironment::SynchronizeClockAsync() {
  NtpTimeProvider::SynchronizeOnceAsync();
}
void GameWelcomeBackEnvironment::MarkProgressChanged() {
  Seam<IWelcomeBackSocial>().MarkProgressChanged();
}
void GameWelcomeBackEnvironment::SuppressFirstPurchaseOffer() {
  MyIAPOffersManager::SuppressFirstPurchaseOfferForSession();
}
void GameWelcomeBackEnvironment::RequestDeferredStop() { FlowStop::RequestDeferredStop(); }

// Adding, listing and acknowledging must use the same EVENT_ID, or an entry added here would not
// be found by the other two.
EventRewardAddResult GameWelcomeBackEnvironment::AddPending(const std::string& rewardId,
                                                            const List<EventRewardItem>& items) {
  return MyEventRewardsManager::Service().AddPending(EVENT_ID, rewardId, items);
}
List<PendingEventReward> GameWelcomeBackEnvironment::GetPendingRewards() {
  return MyEventRewardsManager::Service().GetPending(EVENT_ID);
}
bool GameWelcomeBackEnvironment::AcknowledgeReward(const std::string& rewardId) {
  return MyEventRewardsManager::Service().Acknowledge(EVENT_ID, rewardId);
}

}  // namespace pondero
