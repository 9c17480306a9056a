/*
 * Fills a map of scenes by id number from an asset folder and answers lookups from it.
 */
#include "game/level/progress/level_scene_set.h"

#include "engine/base/paths.h"
#include "engine/base/strings.h"

namespace pondero {

LevelSceneSet LevelSceneSet::InFolder(const std::filesystem::path& folder) {
  LevelSceneSet set;
  std::error_code missing;
  // With the error code, a folder that cannot be opened gives an empty set instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(AssetPath(folder), missing)) {
    const std::filesystem::path name = entry.path().filename();
    const std::optional<int> idNo = ParseInt(name.string());
    if (idNo && std::filesystem::exists(entry.path() / "scene.yaml")) {
      set.Add(*idNo, {(folder / name).string(), entry.path()});
    }
  }
  return set;
}

SceneReference LevelSceneSet::GetSceneReference(int idNo) const {
  // An unknown number gives a reference with an empty key, which RuntimeKeyIsValid tells apart.
  return _levelScenes.contains(idNo) ? _levelScenes.at(idNo) : SceneReference();
}

std::vector<int> LevelSceneSet::GetValidSortedLevelContentIds() const {
  std::vector<int> ids;
  // The map iterates in key order, so the ids come out sorted without a sort.
  for (const auto& [idNo, scene] : _levelScenes) ids.push_back(idNo);
  return ids;
}

}  // namespace pondero
