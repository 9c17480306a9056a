#pragma once

#include <memory>
#include <optional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/disposable.h"
#include "game/flow/warnings/fail_flow_context.h"
#include "game/flow/warnings/warning_data.h"

namespace pondero {

// A feature that may have something to lose when the player gives a level up.
class IFailFlowWarningProvider {
 public:
  virtual ~IFailFlowWarningProvider() = default;
  virtual Task<std::optional<FailFlowWarningData>> GetWarningAsync(FailFlowContext context,
                                                                   CancellationToken token) = 0;
};

namespace FailFlowDefaultWarnings {
FailFlowWarnings Create(const FailFlowContext& context, bool includeLifeLossWarning);
}

namespace FailFlowWarningRegistry {

// Registering a provider again moves it to the end.
Disposable Register(std::shared_ptr<IFailFlowWarningProvider> provider);
// The mistakes first, then the providers' warnings, and the life last.
Task<FailFlowWarnings> GetWarningsAsync(FailFlowContext context, bool includeLifeLossWarning,
                                        CancellationToken token = {});
// A provider that fails is logged and passed over.
Task<FailFlowWarnings> GetProviderWarningsAsync(FailFlowContext context,
                                                CancellationToken token = {});

}  // namespace FailFlowWarningRegistry
}  // namespace pondero
