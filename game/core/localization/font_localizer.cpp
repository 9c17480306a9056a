/*
 * Finds or adds the localizer on a label's object, picks the text and the locale, and hands both
 * to Write, which sets font, direction and text together. A named text is kept with its arguments,
 * so a change of language can format it again. A ready translation clears the name and therefore
 * stays as it is.
 */
#include "game/core/localization/font_localizer.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/text/world_text.h"
#include "engine/ui/label.h"
#include "game/core/localization/font_map.h"

namespace pondero {
namespace {

bool HasRightToLeftScript(std::string_view text) {
  const auto characters = icu::UnicodeString::fromUTF8(text);
  for (int i = 0; i < characters.length(); ++i) {
    const UCharDirection direction = u_charDirection(characters.char32At(i));
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
  }
  return false;
}

// The text layout joins and orders the letters itself; it needs only the paragraph's direction.
template <class Style>
void UpdateFontInfo(Style& style, const std::optional<TextMeshProFontInfoAsset>& info,
                    bool isRTLInput) {
  // Without font info the old font and direction stay, and the text is still written.
  if (!info) return;
  style.font = info->font;
  // Both must hold: a text of digits alone stays left to right even in a right-to-left language.
  style.rightToLeft = isRTLInput && info->rightToLeft;
}

Ref<FontLocalizer> LocalizerOf(const Ref<Object>& label) {
  if (label) return label->GetOrAdd<FontLocalizer>();
  Log::Error("Localize --> The text component is missing!");
  return {};
}

}  // namespace

REGISTER_COMPONENT(FontLocalizer);

void FontLocalizer::OnCreate() {
  // With no key there is nothing to look up, and text that code has set must not be overwritten.
  const auto refresh = [this] {
    if (!text.IsEmpty()) Localize();
  };
  On(Localization::OnLanguageChanged(), refresh);
  refresh();
}

void FontLocalizer::Localize(LocalizedString named, std::vector<std::string> arguments) {
  // Stored before the call, as the private Localize reads these fields and runs again when the
  // language changes.
  text = std::move(named);
  _arguments = std::move(arguments);
  Localize();
}

void FontLocalizer::Localize() {
  const Locale& selected = Localization::SelectedLocale();
  // Stays null when no locale matches the override, and the selected one then serves.
  const Locale* locale = Localization::FindLocale(text.localeOverride);
  std::string shown;
  if (!text.IsEmpty()) {
    shown = Localization::Format(text.key, _arguments, text.localeOverride);
  } else if (const Locale* fallback = Localization::FindLocale(selected.fallback)) {
    // An empty name writes an empty text, with the font of the selected language's fallback if
    // that is found.
    locale = fallback;
  }
  Write(std::move(shown), locale ? *locale : selected);
}

void FontLocalizer::ShowTranslation(std::string translation, const Locale* locale) {
  // An empty translation is reported but still shown, which blanks the label.
  if (translation.empty()) Log::Error("Localize --> The translation for {} is empty!", Name());
  // Clearing the name keeps the next change of language from replacing this translation.
  text = {};
  Write(std::move(translation), locale ? *locale : Localization::SelectedLocale());
}

void FontLocalizer::Write(std::string shown, const Locale& locale) {
  const auto info = TextMeshProFontMapInfoAsset::Load(_fontMap).GetFontInfoAsset(locale);
  if (!info) Log::Error("Localize --> There is no font info for {}!", Name());
  const bool isRTLInput = HasRightToLeftScript(shown);
  // A Label takes precedence if the object has a WorldText as well.
  if (const Ref<Label> label = Get<Label>()) {
    UpdateFontInfo(*label, info, isRTLInput);
    label->SetText(std::move(shown));
  } else if (const Ref<WorldText> worldText = Get<WorldText>()) {
    UpdateFontInfo(worldText->style, info, isRTLInput);
    worldText->text = std::move(shown);
  } else {
    Log::Error("Localize --> {} has no text component!", Name());
  }
}

void LocalizeWith(const Ref<Object>& label, LocalizedString text,
                  std::vector<std::string> arguments) {
  if (const auto localizer = LocalizerOf(label))
    localizer->Localize(std::move(text), std::move(arguments));
}

void ShowTranslation(const Ref<Object>& label, std::string translation, const Locale* locale) {
  if (const auto localizer = LocalizerOf(label))
    localizer->ShowTranslation(std::move(translation), locale);
}

}  // namespace pondero
