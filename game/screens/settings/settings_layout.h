#pragma once

#include "game/core/localization/localized_string.h"
#include "game/core/ui/layout_base.h"
#include "game/screens/settings/language_selector.h"

namespace pondero {

// The settings page. Most of its buttons work by themselves, and its column closes the gap where a
// row is hidden.
class SettingsLayout final : public LayoutBase {
 public:
  Ref<LanguageSelector> languageSelector;
  Ref<Button> languageButton, ourOtherGamesButton, saveProgressButton;
  Ref<Label> saveProgressText, versionText;
  LocalizedString saveProgressString, switchAccountString;
  FIELDS(LayoutBase, languageSelector, languageButton, ourOtherGamesButton, saveProgressButton,
         saveProgressText, versionText, saveProgressString, switchAccountString)

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void RefreshSaveProgressLabel();
};

}  // namespace pondero
