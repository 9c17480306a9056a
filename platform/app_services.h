#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/enum_names.h"

namespace platform {

enum class DependencyStatus { Available, Disabled, Missing, UpdateRequired };
ENUM_NAMES(DependencyStatus, Available, Disabled, Missing, UpdateRequired)

// The core of the app-service suite, on which its analytics, remote configuration and crash reports
// stand, and its push messages. A PC lacks nothing and gets no pushes, so it leaves this unwired.
class IAppServices {
 public:
  virtual ~IAppServices() = default;

  virtual engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
  virtual std::string DefaultApp() const { return "default"; }
  virtual engine::Task<> SubscribeToTopicAsync(std::string topic);
};

}  // namespace platform
