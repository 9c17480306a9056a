#pragma once

#include <string>
#include <string_view>

#include "engine/scene/forward.h"
#include "game/core/localization/localized_string.h"
#include "game/flow/warnings/warning_data.h"

namespace pondero {

namespace FailFlowWarningTemplateFormatter {
// Fills in each {key}; one without an argument stays as it is.
std::string Format(std::string text, const FailFlowWarningData::Arguments& arguments);
}  // namespace FailFlowWarningTemplateFormatter

// A text that cannot be had is logged under `ownerName`, and comes out empty.
namespace FailFlowWarningTextLocalizer {
std::string ResolveRequired(const LocalizedString& text, const FailFlowWarningData& warning,
                            std::string_view ownerName);
void ApplyRequired(const Ref<Object>& target, const LocalizedString& text,
                   const FailFlowWarningData& warning, std::string_view ownerName);
}  // namespace FailFlowWarningTextLocalizer

}  // namespace pondero
