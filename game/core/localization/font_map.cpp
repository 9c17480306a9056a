/*
 * Reads a list of fonts by locale from YAML and keeps the result for later calls with the same
 * file. Entries are first collected in a list; the dictionary by locale code is built from it at
 * the first lookup.
 */
#include "game/core/localization/font_map.h"

#include "engine/base/global.h"

namespace pondero {

TextMeshProFontMapInfoAsset& TextMeshProFontMapInfoAsset::Load(const std::string& file) {
  auto& loaded = Global<std::map<std::string, TextMeshProFontMapInfoAsset>>();
  // Map entries keep their address when others are added, so references handed out earlier stay
  // valid.
  if (const auto known = loaded.find(file); known != loaded.end()) return known->second;

  TextMeshProFontMapInfoAsset map;
  const DataNode entries = LoadYaml(file);
  for (const DataNode& entry : entries.Items()) {
    entry.AllowKeys({"locale", "font", "rightToLeft"});
    map.AddTextMeshProFontInfoAssetContainer(
        {entry["locale"].AsString(),
         {entry["font"] ? entry["font"].AsString() : "",
          entry["rightToLeft"] && entry["rightToLeft"].AsBool()}});
  }
  return loaded[file] = std::move(map);
}

std::optional<TextMeshProFontInfoAsset> TextMeshProFontMapInfoAsset::GetFontInfoAsset(
    const Locale& requested) {
  // An empty dictionary means not built yet. After a failed build it is still empty, so the next
  // lookup tries, and logs, again.
  if (_fontMapDict.empty() && !BuildDictionary()) return {};
  // The exact locale comes first; the second choice is the fallback of the selected language, not
  // of the requested one.
  for (const std::string& code : {requested.code, Localization::SelectedLocale().fallback}) {
    if (const auto found = _fontMapDict.find(code); found != _fontMapDict.end())
      return found->second;
  }
  Log::Error("GetFontInfoAsset() --> Couldn't find any font info asset!");
  return {};
}

int TextMeshProFontMapInfoAsset::AddTextMeshProFontInfoAssetContainer(Container container) {
  // The dictionary mirrors the list, so a change to the list makes the next lookup rebuild it.
  DisposeFontMapDictionary();
  _containers.push_back(std::move(container));
  return _containers.Count();
}

void TextMeshProFontMapInfoAsset::RemoveTextMeshProFontInfoAssetContainer(int index) {
  DisposeFontMapDictionary();
  _containers.RemoveAt(index);
}

bool TextMeshProFontMapInfoAsset::BuildDictionary() {
  for (const auto& [code, info] : _containers) {
    // A code that is already there is not replaced, and emplace reports false.
    if (_fontMapDict.emplace(code, info).second) continue;
    const Locale* locale = Localization::FindLocale(code);
    Log::Error("TextMeshProFontMapInfoAsset --> GetFontInfoAsset() --> {} is already exist!",
               locale ? locale->name : code);
    // One duplicate discards the whole dictionary, so lookups find no font until the list is
    // changed.
    DisposeFontMapDictionary();
    return false;
  }
  return true;
}

}  // namespace pondero
