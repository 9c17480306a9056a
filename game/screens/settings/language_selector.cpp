/*
 * Builds a button for each available locale and keeps the marks and the settings label in step
 * with the selected one. Initialize adds to the list without clearing it, so a second call would
 * list every language twice.
 */
#include "game/screens/settings/language_selector.h"

#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"

namespace pondero {

REGISTER_COMPONENT(LanguageSelector);

void LanguageSelector::Initialize() {
  for (const Locale& locale : Localization::AvailableLocales()) {
    const Ref<Button> button = languageButtonTemplate.Instantiate(languageList)->Get<Button>();
    button->SetName(locale.code);
    ShowTranslation(button->Find("label"), locale.name, &locale);
    // The locale is captured by value, because the handler outlives the loop's reference.
    On(button->onClick, [this, locale] {
      LocalizationHelper::ChangeLanguage(locale);
      ShowSelection();
    });
    _languageButtons.emplace_back(button, locale);
  }
  ShowSelection();
}

void LanguageSelector::ShowSelection() {
  const Locale& selected = Localization::SelectedLocale();
  for (const auto& [button, locale] : _languageButtons)
    button->Find("mark")->SetActive(locale == selected);
  ShowTranslation(languageButtonText, selected.name, &selected);
}

Task<> LanguageSelector::PlayDisplayAnimationAsync() { return SlideAsync(-50, Ease::OutBack); }

Task<> LanguageSelector::PlayHideAnimationAsync() { return SlideAsync(-2500, Ease::InBack); }

Task<> LanguageSelector::SlideAsync(float y, Ease ease) {
  // Showing and hiding move the same container, so a slide still under way is stopped before it
  // can pull against the new one.
  KillTweens(DisplayStateChangeAnimContainer);
  return AnchoredMoveY(DisplayStateChangeAnimContainer, y, 0.3f)
      .SetEase(ease, 1.2f)
      .SetUnscaled()
      .Finished();
}

}  // namespace pondero
