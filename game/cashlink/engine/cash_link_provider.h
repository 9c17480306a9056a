#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "game/cashlink/config/cash_link_config.h"
#include "game/cashlink/engine/open_results.h"

namespace pondero {

// A provider's answer to "is the link done?".
struct CompletionCheckResult {
  bool Completed = false, AlreadyRewardedServerSide = false, Unknown = false, Refused = false;
  static CompletionCheckResult Done() { return {.Completed = true}; }
  static CompletionCheckResult NotDone() { return {}; }
  static CompletionCheckResult UnknownResult() { return {.Unknown = true}; }
  static CompletionCheckResult RefusedResult() { return {.Refused = true}; }
};

// One partner that a player can link to. The block is the provider's part of the remote document,
// or null when it has none.
class ICashLinkProvider {
 public:
  virtual ~ICashLinkProvider() = default;
  virtual std::string Id() const = 0;
  // Separates link records of one provider: a new scope starts a fresh link.
  virtual std::string CompletionScope() { return {}; }
  virtual bool RequiresAttribution() const { return false; }
  virtual std::vector<std::function<bool()>> ExtraEligibilityGates() const { return {}; }
  virtual bool SupportsRewardProgression() const { return false; }
  virtual bool IsRewardProgressionAvailable() { return false; }
  virtual Task<bool> IsAvailableAsync(const ProviderConfigSnapshot* block) = 0;
  virtual Task<OpenLinkResult> OpenLinkAsync(const ProviderConfigSnapshot* block,
                                             std::string placement) = 0;
  virtual Task<CompletionCheckResult> CheckCompletedAsync(const ProviderConfigSnapshot* block) = 0;
  virtual Task<OpenLinkResult> OpenRewardProgressionAsync(const ProviderConfigSnapshot* block,
                                                          std::string placement);
  // For restore reads that may be answered more cheaply; the plain check by default.
  virtual Task<CompletionCheckResult> CheckCompletedForRestoreAsync(
      const ProviderConfigSnapshot* block) {
    return CheckCompletedAsync(block);
  }
  // A pending click older than this is no longer checked by itself.
  virtual std::optional<TimeSpan> AutoConfirmWindow() const { return std::nullopt; }

  // Raised when the provider's outside conditions may have changed.
  Event<> AvailabilityMaybeChanged;
};

using CashLinkProviderPtr = std::shared_ptr<ICashLinkProvider>;

}  // namespace pondero
