/*
 * Defaults for an unwired suite: dependencies are reported available, and subscribing to a topic
 * does nothing.
 */
#include "platform/app_services.h"

namespace platform {

engine::Task<DependencyStatus> IAppServices::CheckAndFixDependenciesAsync() {
  co_return DependencyStatus::Available;
}

engine::Task<> IAppServices::SubscribeToTopicAsync(std::string topic) { co_return; }

}  // namespace platform
