#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/core/localization/localization.h"

namespace pondero {

// How one language is set in type.
struct TextMeshProFontInfoAsset {
  std::string font;  // A family; empty for the house font.
  bool rightToLeft = false;
};

// A font for each language.
class TextMeshProFontMapInfoAsset {
 public:
  struct Container {
    std::string locale;
    TextMeshProFontInfoAsset info;
  };

  // Reads the file once a run: a list of {locale, font, rightToLeft}.
  static TextMeshProFontMapInfoAsset& Load(const std::string& file);

  // That of the language, else that of the selected language's fallback. Logs an error and gives
  // nothing when there is neither, or when a language is listed twice.
  std::optional<TextMeshProFontInfoAsset> GetFontInfoAsset(const Locale& requested);

  // Returns the new count.
  int AddTextMeshProFontInfoAssetContainer(Container container = {});
  void RemoveTextMeshProFontInfoAssetContainer(int index);
  void DisposeFontMapDictionary() { _fontMapDict.clear(); }

 private:
  bool BuildDictionary();

  List<Container> _containers;
  std::map<std::string, TextMeshProFontInfoAsset> _fontMapDict;
};

}  // namespace pondero
