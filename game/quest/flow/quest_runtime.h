#pragma once

#include <memory>

#include "game/quest/flow/flow_coordinator.h"

namespace pondero {

// The quest's shared objects, built on first use and handed to every caller; nothing starts it.
namespace ZibboQuestEventRuntime {
std::shared_ptr<IZibboQuestEventService> EventService();
std::shared_ptr<ZibboQuestFlowCoordinator> FlowCoordinator();
std::shared_ptr<ZibboQuestRewardClaimCoordinator> RewardClaimCoordinator();
std::shared_ptr<IZibboQuestAnalyticsTracker> AnalyticsTracker();
std::shared_ptr<NtpZibboQuestTimeProvider> TimeProvider();
// The home icon refreshes once time is trusted and once remote values have come.
void HookEntryRefresh();
void OverrideForTesting(std::shared_ptr<IZibboQuestEventService> eventService,
                        std::shared_ptr<ZibboQuestFlowCoordinator> flowCoordinator,
                        std::shared_ptr<ZibboQuestRewardClaimCoordinator> rewardClaimCoordinator,
                        std::shared_ptr<IZibboQuestAnalyticsTracker> analyticsTracker);
}  // namespace ZibboQuestEventRuntime

// Keeps the player's name and avatar in a run that goes on in step with the profile.
namespace ZibboQuestLocalPlayerProfileSync {
void EnsureInitialized();
Task<> OnProfileUpdated(std::optional<ZibboQuestProfileView> profile);
}  // namespace ZibboQuestLocalPlayerProfileSync

}  // namespace pondero
