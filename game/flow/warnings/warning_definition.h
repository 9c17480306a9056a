#pragma once

#include <optional>
#include <string>

#include "engine/assets/picture.h"
#include "engine/base/disposable.h"
#include "engine/scene/fields.h"
#include "game/core/localization/localized_string.h"
#include "game/flow/warnings/warning_data.h"

namespace pondero {

// How one kind of warning looks.
struct FailFlowWarningDefinition {
  std::string definitionId;
  FailFlowWarningType warningType = FailFlowWarningType::Mistakes;
  Picture sprite;
  LocalizedString titleLocalizedString, descriptionLocalizedString;
  // The file of an extra view, with a FailFlowWarningContent on its root. May be empty.
  std::string contentReference;
  RECORD_FIELDS(definitionId, warningType, sprite, titleLocalizedString, descriptionLocalizedString,
                contentReference)

  bool Matches(const FailFlowWarningData& warning) const {
    return warningType == warning.type && definitionId == warning.definitionId;
  }
};

// The definitions that a popup brings with it. The first match counts.
struct FailFlowWarningDefinitionCatalog {
  List<FailFlowWarningDefinition> definitions;
  RECORD_FIELDS(definitions)

  std::optional<FailFlowWarningDefinition> TryResolve(const FailFlowWarningData& warning) const;
};

// The definitions that features add while they run. The newest match counts.
namespace FailFlowWarningDefinitionRegistry {
Disposable Register(FailFlowWarningDefinition definition);
std::optional<FailFlowWarningDefinition> TryResolve(const FailFlowWarningData& warning);
}  // namespace FailFlowWarningDefinitionRegistry

}  // namespace pondero
