/*
 * Finds the look of a warning by type and id, in a popup's own catalog or in a global list that
 * features add to at run time. Both searches return a copy of the first match, so list order
 * decides between duplicates.
 */
#include "game/flow/warnings/warning_definition.h"

#include "engine/base/global.h"

namespace pondero {

std::optional<FailFlowWarningDefinition> FailFlowWarningDefinitionCatalog::TryResolve(
    const FailFlowWarningData& warning) const {
  for (const FailFlowWarningDefinition& definition : definitions) {
    if (definition.Matches(warning)) return definition;
  }
  return std::nullopt;
}

namespace FailFlowWarningDefinitionRegistry {
namespace {

struct NewestFirst : List<std::shared_ptr<FailFlowWarningDefinition>> {};

}  // namespace

Disposable Register(FailFlowWarningDefinition definition) {
  const auto entry = std::make_shared<FailFlowWarningDefinition>(std::move(definition));
  auto& entries = Global<NewestFirst>();
  // Put in front, so that the search below meets the newest first.
  entries.insert(entries.begin(), entry);
  // Each registration has its own entry, so disposing one of two equal definitions leaves the
  // other in force.
  return Disposable([weak = std::weak_ptr(entry)] { Global<NewestFirst>().Remove(weak.lock()); });
}

std::optional<FailFlowWarningDefinition> TryResolve(const FailFlowWarningData& warning) {
  for (const auto& definition : Global<NewestFirst>()) {
    if (definition->Matches(warning)) return *definition;
  }
  return std::nullopt;
}

}  // namespace FailFlowWarningDefinitionRegistry
}  // namespace pondero
