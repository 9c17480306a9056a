/*
 * Collects what giving up a level would cost: built-in warnings, with those of registered
 * providers set between them. Providers are asked one after another in the order of their list, so
 * a slow one delays those behind it.
 */
#include "game/flow/warnings/warning_registry.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/required.h"

namespace pondero {

FailFlowWarnings FailFlowDefaultWarnings::Create(const FailFlowContext& context,
                                                 bool includeLifeLossWarning) {
  // The mistakes are listed even when their count is 0, so the list is never empty, and
  // GetWarningsAsync relies on that.
  FailFlowWarnings warnings{FailFlowWarningData(
      FailFlowWarningType::Mistakes, {{"mistake_count", std::to_string(context.mistakeCount)}})};
  if (includeLifeLossWarning) warnings.emplace_back(FailFlowWarningType::LifeLoss);
  return warnings;
}

namespace FailFlowWarningRegistry {
namespace {

struct Providers : List<std::shared_ptr<IFailFlowWarningProvider>> {};

}  // namespace

Disposable Register(std::shared_ptr<IFailFlowWarningProvider> provider) {
  // Taken out first, so that no provider is asked twice. Of two registrations of one provider,
  // disposing either removes it.
  Global<Providers>().Remove(Required(provider, "provider"));
  Global<Providers>().push_back(provider);
  return Disposable([weak = std::weak_ptr(provider)] { Global<Providers>().Remove(weak.lock()); });
}

Task<FailFlowWarnings> GetWarningsAsync(FailFlowContext context, bool includeLifeLossWarning,
                                        CancellationToken token) {
  FailFlowWarnings warnings = FailFlowDefaultWarnings::Create(context, includeLifeLossWarning);
  const FailFlowWarnings provided = co_await GetProviderWarningsAsync(context, token);
  // With warnings A and B from providers, the result is mistakes, A, B, life.
  warnings.insert(warnings.begin() + 1, provided.begin(), provided.end());
  co_return warnings;
}

Task<FailFlowWarnings> GetProviderWarningsAsync(FailFlowContext context, CancellationToken token) {
  FailFlowWarnings warnings;
  // Providers may come and go during the awaits. The copy keeps the loop valid and its providers
  // alive.
  const Providers snapshot = Global<Providers>();
  for (const auto& provider : snapshot) {
    // Outside the try, so that a cancel reaches the caller and is not logged as a provider's
    // failure.
    token.ThrowIfCancelled();
    try {
      if (auto warning = co_await provider->GetWarningAsync(context, token))
        warnings.push_back(std::move(*warning));
    } catch (const std::exception& error) {
      Log::Error("FailFlowWarningRegistry provider failed: {}", error.what());
    }
  }
  co_return warnings;
}

}  // namespace FailFlowWarningRegistry
}  // namespace pondero
