/*
 * Keeps one registration per provider id and turns the ids a game declares into provider objects.
 * Register has to run before BuildProviders, which looks each declared id up and calls its Create.
 * Problems with a declared id are logged and skipped, so one bad id does not stop the others.
 */
#include "game/cashlink/kit/provider_registry.h"

#include <algorithm>
#include <set>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace pondero::TemplateProviderRegistry {
namespace {

// Built at first use, so a Register call made during static initialisation finds the list ready.
std::vector<ProviderRegistration>& Registrations() {
  static std::vector<ProviderRegistration> registrations;
  return registrations;
}

// A new provider has to be added here as well as registered; otherwise BuildProviders turns it
// away.
const std::vector<std::string> kSupported{"coinvale", "freecash"};

}  // namespace

void Register(ProviderRegistration registration) {
  if (registration.Id.empty()) throw ArgumentError("registration: registration.Id is empty");
  for (ProviderRegistration& existing : Registrations()) {
    if (existing.Id == registration.Id) {
      // Registering an id again replaces the entry in place, so RegisteredIds keeps its order and
      // has no duplicates.
      existing = std::move(registration);
      return;
    }
  }
  Registrations().push_back(std::move(registration));
}

std::optional<ProviderRegistration> TryGet(const std::string& id) {
  for (const ProviderRegistration& registration : Registrations()) {
    if (registration.Id == id) return registration;
  }
  return std::nullopt;
}

std::vector<std::string> RegisteredIds() {
  std::vector<std::string> ids;
  for (const ProviderRegistration& registration : Registrations()) ids.push_back(registration.Id);
  return ids;
}

void Clear() { Registrations().clear(); }

std::pair<std::vector<CashLinkProviderPtr>, std::vector<BuiltProvider>> BuildProviders(
    const std::vector<std::string>& declared, const std::function<void()>& beforeOpen) {
  std::vector<CashLinkProviderPtr> providers;
  std::vector<BuiltProvider> built;
  if (declared.empty()) {
    Log::Error("[CashLink] no provider declared (TemplatePortBindings.Providers)");
    return {providers, built};
  }
  std::set<std::string> taken;
  for (const std::string& id : declared) {
    if (std::ranges::find(kSupported, id) == kSupported.end()) {
      Log::Error(
          "[CashLink] provider '{}' is not supported (TemplatePortBindings.Providers); "
          "supported: {}",
          id, Join(kSupported, ", "));
      continue;
    }
    // With {"coinvale", "coinvale"} the first is built and the second only logged. The id is taken
    // before the lookup, so a repeat is reported as such even when the first had no registration.
    if (!taken.insert(id).second) {
      Log::Error("[CashLink] provider '{}' is declared twice (TemplatePortBindings.Providers)", id);
      continue;
    }
    const std::optional<ProviderRegistration> registration = TryGet(id);
    if (registration && registration->Create) {
      CashLinkProviderPtr provider = registration->Create(beforeOpen);
      // Both lists grow together, so the same index means the same provider in each.
      built.push_back({*registration, provider, provider});
      providers.push_back(provider);
    } else {
      Log::Error("[CashLink] provider '{}' declared but its files are missing", id);
    }
  }
  if (providers.empty())
    Log::Error("[CashLink] no usable provider: Init skipped (TemplatePortBindings.Providers)");
  return {providers, built};
}

}  // namespace pondero::TemplateProviderRegistry
