#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Opens the privacy options, and shows only where they must be offered. Put it beside a Button that
// has a Label beneath it, on an object that starts out shown.
class PrivacySettingsButton : public Component {
 public:
  // Writes the label in the system's language, which need not be the game's.
  bool autoLocalization = true;
  FIELDS(Component, autoLocalization)

  static std::string_view LabelFor(std::string_view language);

  void OnCreate() override;

 private:
  void LocalizeTexts();
  void RefreshVisibility();
  static void OnClick();
};

}  // namespace pondero
