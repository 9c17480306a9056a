/*
 * Turns a localized warning into display text in two steps: the translation is looked up by key
 * and locale, then the warning's arguments are put into its placeholders. ApplyRequired runs both
 * steps and shows the outcome on a target object.
 */
#include "game/flow/warnings/warning_text.h"

#include "engine/base/log.h"
#include "engine/base/required.h"
#include "engine/base/strings.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {

std::string FailFlowWarningTemplateFormatter::Format(
    std::string text, const FailFlowWarningData::Arguments& arguments) {
  // Each pass works on the result of the one before, so a value that itself holds a {key} is
  // filled in too if that key comes later.
  for (const auto& [key, value] : arguments) text = ReplaceAll(text, "{" + key + "}", value);
  return text;
}

std::string FailFlowWarningTextLocalizer::ResolveRequired(const LocalizedString& text,
                                                          const FailFlowWarningData& warning,
                                                          std::string_view ownerName) {
  const std::string_view name = IsBlank(ownerName) ? "UnknownWarningText" : ownerName;
  if (text.IsEmpty()) {
    Log::Error("FailFlowWarningTextLocalizer requires an assigned LocalizedString for {}.", name);
    return {};
  }
  try {
    std::string translation = Localization::Find(text.key, text.localeOverride);
    // An empty translation is only logged. It still goes through Format, which finds no
    // placeholder in it and leaves it empty.
    if (translation.empty())
      Log::Error("FailFlowWarningTextLocalizer resolved empty text for {}.", name);
    return FailFlowWarningTemplateFormatter::Format(std::move(translation), warning.formatArgs);
  } catch (const Error& error) {
    Log::Error("FailFlowWarningTextLocalizer failed to resolve LocalizedString for {}: {}", name,
               error.what());
    return {};
  }
}

void FailFlowWarningTextLocalizer::ApplyRequired(const Ref<Object>& target,
                                                 const LocalizedString& text,
                                                 const FailFlowWarningData& warning,
                                                 std::string_view ownerName) {
  Required(target, "target");
  // The target is given the result even when nothing could be resolved, so a failure passes on an
  // empty text.
  ShowTranslation(target, ResolveRequired(text, warning, ownerName));
}

}  // namespace pondero
