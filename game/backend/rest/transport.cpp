/*
 * Finds a service's retry configuration in one array, indexed by the enum's value.
 */
#include "game/backend/rest/transport.h"

#include <array>

#include "engine/base/global.h"

namespace pondero::backend {

RetryConfiguration& RetryConfiguration::Of(Service service) {
  return Global<std::array<RetryConfiguration, kServiceCount>>()[static_cast<int>(service)];
}

}  // namespace pondero::backend
