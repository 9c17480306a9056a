#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/cashlink/engine/analytics_events.h"
#include "game/cashlink/engine/cash_link_provider.h"

namespace pondero {

using CashLinkLogSink = std::function<void(const std::string&, const CashLinkEventPairs&)>;

// How the kit builds and feeds one provider.
struct ProviderRegistration {
  std::string Id;
  std::function<CashLinkProviderPtr(std::function<void()> beforeOpen)> Create;
  std::function<void(CashLinkProviderPtr)> Attach;
  std::function<void()> OnRemoteConfigReady;
  std::function<void(CashLinkLogSink)> SetLogSink;
  std::function<void()> OnResume;
  std::function<Task<std::string>()> QaRestore;
  std::function<void()> QaReset;
  std::function<std::string()> QaReadout;
  std::function<void()> QaResetAttributionStore;
  std::function<Task<>()> QaRunAttributionResolve;
};

struct BuiltProvider {
  ProviderRegistration Registration;
  CashLinkProviderPtr Bare, Registered;
};

namespace TemplateProviderRegistry {
void Register(ProviderRegistration registration);
std::optional<ProviderRegistration> TryGet(const std::string& id);
std::vector<std::string> RegisteredIds();
void Clear();
// The declared providers, built in their order; what cannot be built is logged and left out.
std::pair<std::vector<CashLinkProviderPtr>, std::vector<BuiltProvider>> BuildProviders(
    const std::vector<std::string>& declared, const std::function<void()>& beforeOpen);
}  // namespace TemplateProviderRegistry

}  // namespace pondero
