#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localization.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Lists the game's languages, each in its own script, and switches to the one tapped.
class LanguageSelector final : public PopupBase {
 public:
  Template languageButtonTemplate;  // With a "label", and a "mark" for the selected one.
  Ref<Object> languageList;
  Ref<Label> languageButtonText;  // On the settings screen.
  FIELDS(PopupBase, languageButtonTemplate, languageList, languageButtonText)

  void Initialize();

 private:
  Task<> PlayDisplayAnimationAsync() override;
  Task<> PlayHideAnimationAsync() override;
  Task<> SlideAsync(float y, Ease ease);
  void ShowSelection();

  List<std::pair<Ref<Button>, Locale>> _languageButtons;
};

}  // namespace pondero
