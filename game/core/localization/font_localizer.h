#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/localization/localized_string.h"

namespace pondero {

// Keeps the Label or WorldText on its object in the player's language: its text, its font and its
// direction. In a scene file: `FontLocalizer: home.play`, or with no key when code sets the text.
class FontLocalizer : public Component {
 public:
  LocalizedString text;
  FIELDS(Component, text, _fontMap)

  // Shows the named text, now and after each change of language.
  void Localize(LocalizedString named, std::vector<std::string> arguments);
  // Shows a text that is translated already, in the selected language unless another is given.
  void ShowTranslation(std::string translation, const Locale* locale = nullptr);

  void OnCreate() override;

 private:
  void Localize();
  void Write(std::string shown, const Locale& locale);

  std::string _fontMap = "content/text/fonts.yaml";
  std::vector<std::string> _arguments;
};

// Both take a Label or WorldText, or its object, and give it a FontLocalizer if it has none.
void LocalizeWith(const Ref<Object>& label, LocalizedString text,
                  std::vector<std::string> arguments);
void ShowTranslation(const Ref<Object>& label, std::string translation,
                     const Locale* locale = nullptr);

// Localize(levelLabel, "home.level", 12). Escape an argument that comes from outside the game.
template <class... Args>
void Localize(const Ref<Object>& label, LocalizedString text, const Args&... args) {
  LocalizeWith(label, std::move(text), {fmt::to_string(args)...});
}

}  // namespace pondero
