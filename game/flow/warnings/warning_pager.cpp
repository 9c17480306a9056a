/*
 * Pages through a list of warnings: Begin shows the first in place, and each Next raises the index
 * and plays a slide that swaps the page while the panel is out of sight. ApplyWarning fills the
 * panel from the warning at the index, and the content host adds the extra view, perhaps later.
 * While a slide runs, further turns are ignored and the next button is locked.
 */
#include "game/flow/warnings/warning_pager.h"

#include "engine/base/log.h"
#include "engine/ui/mirrored.h"
#include "game/core/localization/font_localizer.h"
#include "game/flow/warnings/warning_text.h"

namespace pondero {

REGISTER_COMPONENT(WarningPager);

void WarningPager::Begin(FailFlowWarnings warnings, Ref<Button> nextButton, LogTexts logTexts) {
  _warnings = std::move(warnings);
  _nextButton = std::move(nextButton);
  _logTexts = std::move(logTexts);
  _index = 0;
  // A slide left from an earlier Begin would otherwise swap pages in the middle of the new list.
  StopSlide();

  List<FailFlowWarningDefinition> definitions;
  for (const FailFlowWarningData& warning : _warnings) {
    // A warning without a definition is passed over here and reported when its page comes up.
    if (auto definition = Resolve(warning)) definitions.push_back(std::move(*definition));
  }
  WarningContentHost().PreloadAll(definitions);
  ApplyWarning();
}

WarningPager::Turn WarningPager::Next() {
  if (_isSliding) return Turn::Ignored;
  // With two warnings the first call moves from 0 to 1 and the second gives PastTheEnd, with the
  // index still at 1.
  if (!_warnings.HasIndex(_index + 1)) return Turn::PastTheEnd;
  ++_index;
  Slide();
  return Turn::Advanced;
}

FailFlowWarningContentHost& WarningPager::WarningContentHost() {
  if (!_contentHost) {
    _contentHost = std::make_shared<FailFlowWarningContentHost>(
        warningContentRoot, std::make_shared<AddressablesFailFlowWarningContentLoader>());
  }
  return *_contentHost;
}

void WarningPager::OnDisable() {
  StopSlide();
  // Asks the field and not WarningContentHost(), which would make a host just to hide nothing.
  if (_contentHost) _contentHost->HideAll();
}

void WarningPager::OnDestroy() {
  if (_contentHost) _contentHost->ReleaseAll();
}

// With the content of its warning a page can be taller than the pager was made: the pager grows
// with its panel, so that nothing of the page is cut off or lies behind what follows the pager.
void WarningPager::LateUpdate() {
  const Ref<Rect> own = Rect::Of(GetObject());
  if (own && warningPanel && own->Height() != warningPanel->Height())
    own->SetSize(Axis::Vertical, warningPanel->Height());
}

// A registered definition wins over the popup's own, so a feature can replace the look of a
// warning.
std::optional<FailFlowWarningDefinition> WarningPager::Resolve(
    const FailFlowWarningData& warning) const {
  auto registered = FailFlowWarningDefinitionRegistry::TryResolve(warning);
  return registered ? registered : warningDefinitionCatalog.TryResolve(warning);
}

void WarningPager::ApplyWarning() {
  // Done first because the two early returns below never reach Show, which would hide the old view
  // itself.
  WarningContentHost().HideAll();
  warningPanel->SetActive(!_warnings.empty());
  if (_warnings.empty()) return;

  const FailFlowWarningData& warning = CurrentWarning();
  const auto definition = Resolve(warning);
  const bool describes = descriptionText && descriptionText->IsActiveSelf();
  warningImage->image = definition ? definition->sprite : Picture();
  warningImage->SetEnabled(static_cast<bool>(warningImage->image));
  // The page stays up without picture and texts, so the player can still turn to the next one.
  if (!definition) {
    Log::Error("{} {}:{}.", _logTexts.noDefinition, EnumName(warning.type), warning.definitionId);
    ShowTranslation(titleText, "");
    if (describes) ShowTranslation(descriptionText, "");
    return;
  }

  using FailFlowWarningTextLocalizer::ApplyRequired;
  const std::string& id = definition->definitionId;
  ApplyRequired(titleText, definition->titleLocalizedString, warning, id + _logTexts.titleSuffix);
  if (describes) {
    ApplyRequired(descriptionText, definition->descriptionLocalizedString, warning,
                  id + ".description");
  }
  WarningContentHost().Show(*definition, warning);
}

// The next page comes from where the reader is heading: from the right, or in a language that
// reads right to left, from the left.
void WarningPager::Slide() {
  SetSliding(true);
  const float seconds = warningSlideDurationSeconds;
  const float onwards =
      ReadingDirection::IsRightToLeft() ? warningSlideDistance : -warningSlideDistance;
  // With the default distance and left-to-right reading, the panel leaves to -1000, jumps to 1000,
  // takes the new page there and comes back to 0, in 0.4 s altogether. Right-to-left reading swaps
  // the signs. Unscaled time lets it play while the game's time is stopped.
  _slide = Sequence()
               .Append(AnchoredMove(warningPanel, {onwards, 0}, seconds).SetEase(Ease::InBack))
               .Call([this, onwards] {
                 warningPanel->SetAnchoredPosition({-onwards, 0});
                 ApplyWarning();
               })
               .Append(AnchoredMove(warningPanel, {0, 0}, seconds).SetEase(Ease::OutBack))
               .SetUnscaled()
               .OnComplete([this] { SetSliding(false); });
}

// A slide that is cut short leaves the panel off its place and the button locked, so both are put
// back here.
void WarningPager::StopSlide() {
  _slide.Kill();
  SetSliding(false);
  if (warningPanel) warningPanel->SetAnchoredPosition({0, 0});
}

void WarningPager::SetSliding(bool isSliding) {
  _isSliding = isSliding;
  if (_nextButton) _nextButton->interactable = !isSliding;
}

}  // namespace pondero
