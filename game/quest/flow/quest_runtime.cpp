/*
 * Builds the quest's services on demand, one set per process, and ties them to outside events. The
 * getters fill empty slots of one global Root and call one another for what they need, so callers
 * may ask for them in any order. Building the event service also subscribes to profile updates and
 * to the clock and remote-config events. A profile update flows back through the event service
 * and, once synced, asks open screens to refresh.
 */
#include "game/quest/flow/quest_runtime.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/owner.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {
namespace {

struct Root {
  std::shared_ptr<IZibboQuestEventService> eventService;
  std::shared_ptr<ZibboQuestFlowCoordinator> flowCoordinator;
  std::shared_ptr<ZibboQuestRewardClaimCoordinator> rewardClaimCoordinator;
  std::shared_ptr<IZibboQuestAnalyticsTracker> analyticsTracker;
  std::shared_ptr<NtpZibboQuestTimeProvider> timeProvider;
  bool isEntryRefreshHooked = false;
  Owner hooks;  // The subscriptions of the hooks, for the life of the process.
};

// Kept apart from Root, so replacing the services in OverrideForTesting leaves this subscription
// and its flag as they are.
struct ProfileSync {
  bool isSubscribed = false;
  Owner subscriptions;
};

Root& Self() { return Global<Root>(); }

}  // namespace

namespace ZibboQuestEventRuntime {

std::shared_ptr<IZibboQuestEventService> EventService() {
  Root& root = Self();
  if (!root.eventService) {
    root.eventService = std::make_shared<LocalZibboQuestEventService>(
        ZibboQuestEventConfigProviderFactory::Create(),
        std::make_shared<TarvoZibboQuestParticipantProfileProvider>(
            []() -> IZibboQuestPlayerProfile& { return Seam<IZibboQuestPlayerProfile>(); },
            ZibboQuestDefinitionAssets::SimulatedOpponentProfileProvider()),
        std::make_shared<DeterministicZibboQuestOpponentSimulationStrategy>(),
        std::make_shared<PlayerPrefsZibboQuestEventStorage>(), TimeProvider());
    // Runs only after the slot is filled: the profile handler hooked here calls EventService(),
    // which would build a second service if the slot were still empty.
    ZibboQuestLocalPlayerProfileSync::EnsureInitialized();
    HookEntryRefresh();
  }
  return root.eventService;
}

std::shared_ptr<ZibboQuestRewardClaimCoordinator> RewardClaimCoordinator() {
  if (!Self().rewardClaimCoordinator)
    Self().rewardClaimCoordinator = std::make_shared<ZibboQuestRewardClaimCoordinator>(
        EventService(), std::make_shared<EconomyZibboQuestRewardGrantService>());
  return Self().rewardClaimCoordinator;
}

std::shared_ptr<IZibboQuestAnalyticsTracker> AnalyticsTracker() {
  if (!Self().analyticsTracker)
    Self().analyticsTracker = std::make_shared<ZibboQuestAnalytics>(
        std::make_shared<FirebaseZibboQuestAnalyticsEventSink>(),
        std::make_shared<PlayerPrefsZibboQuestAnalyticsStateStorage>(),
        std::make_shared<LiveZibboQuestAnalyticsCounterProvider>(),
        std::make_shared<LiveZibboQuestAnalyticsLevelContextProvider>());
  return Self().analyticsTracker;
}

std::shared_ptr<ZibboQuestFlowCoordinator> FlowCoordinator() {
  if (!Self().flowCoordinator) {
    // Named locals fix the build order; as arguments of one call they could be evaluated in any
    // order.
    auto service = EventService();
    auto starter = std::make_shared<LevelManagerZibboQuestCoreLevelStarter>();
    auto claims = RewardClaimCoordinator();
    Self().flowCoordinator =
        std::make_shared<ZibboQuestFlowCoordinator>(service, starter, claims, AnalyticsTracker());
  }
  return Self().flowCoordinator;
}

std::shared_ptr<NtpZibboQuestTimeProvider> TimeProvider() {
  if (!Self().timeProvider) Self().timeProvider = std::make_shared<NtpZibboQuestTimeProvider>();
  return Self().timeProvider;
}

void HookEntryRefresh() {
  Root& root = Self();
  // The flag is set even when neither event needs a hook, so later calls do nothing.
  if (std::exchange(root.isEntryRefreshHooked, true)) return;
  // Both events call a late subscriber at once; the tests keep the icon from refreshing right now.
  if (!NtpTimeProvider::IsSynchronized())
    root.hooks.On(NtpTimeProvider::OnDateSynchronized(),
                  [] { ZibboQuestEntryRefreshNotifier::RequestRefresh(); });
  if (!FirebaseRemoteConfigManager::IsInitialized())
    root.hooks.On(FirebaseRemoteConfigManager::OnInitialized(),
                  [] { ZibboQuestEntryRefreshNotifier::RequestRefresh(); });
}

// A null among the first three empties its slot, and the next getter call builds the real object
// there; a null tracker becomes the no-op one instead. With a given event service, EventService()
// skips its build branch and the hooks made in it. The time provider and existing hooks stay.
void OverrideForTesting(std::shared_ptr<IZibboQuestEventService> eventService,
                        std::shared_ptr<ZibboQuestFlowCoordinator> flowCoordinator,
                        std::shared_ptr<ZibboQuestRewardClaimCoordinator> rewardClaimCoordinator,
                        std::shared_ptr<IZibboQuestAnalyticsTracker> analyticsTracker) {
  Root& root = Self();
  root.eventService = std::move(eventService);
  root.flowCoordinator = std::move(flowCoordinator);
  root.rewardClaimCoordinator = std::move(rewardClaimCoordinator);
  root.analyticsTracker =
      analyticsTracker ? std::move(analyticsTracker) : NoOpZibboQuestAnalyticsTracker::Instance();
}

}  // namespace ZibboQuestEventRuntime

namespace ZibboQuestLocalPlayerProfileSync {

void EnsureInitialized() {
  ProfileSync& sync = Global<ProfileSync>();
  if (std::exchange(sync.isSubscribed, true)) return;
  sync.subscriptions.On(Seam<IZibboQuestPlayerProfile>().ProfileUpdated,
                        [](ZibboQuestProfileView profile) { OnProfileUpdated(profile); });
}

// The subscriber drops the returned task, so errors are caught and logged here. The profile comes
// by value, which gives the coroutine its own copy across the suspension.
Task<> OnProfileUpdated(std::optional<ZibboQuestProfileView> profile) {
  if (!profile) co_return;
  try {
    co_await ZibboQuestEventRuntime::EventService()->SyncLocalPlayerProfileAsync(profile, {});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to sync local player profile: {1}", "ZibboQuestLocalPlayerProfileSync",
               error.what());
    co_return;
  }
  // Reached only after a successful sync; a failed one returns above and leaves the screens alone.
  ZibboQuestSnapshotRefreshNotifier::RequestRefresh();
}

}  // namespace ZibboQuestLocalPlayerProfileSync
}  // namespace pondero
