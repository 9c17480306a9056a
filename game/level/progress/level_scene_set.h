#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/libs/prelude.h"

namespace pondero {

// Names a level's content, wherever it is kept.
struct SceneReference {
  std::string RuntimeKey;        // "levels/012"; empty for no level at all
  std::filesystem::path folder;  // where its scene.yaml is, or will be once downloaded

  bool RuntimeKeyIsValid() const { return !RuntimeKey.empty(); }
  bool operator==(const SceneReference&) const = default;
};

// The scenes of a series, by id number.
class LevelSceneSet {
 public:
  // Every subfolder that is named by a number and holds a scene.yaml.
  static LevelSceneSet InFolder(const std::filesystem::path& folder);

  // For levels that are not installed. One that is stays as it is.
  void Add(int idNo, SceneReference scene) { _levelScenes.emplace(idNo, std::move(scene)); }

  int TotalSceneCount() const { return static_cast<int>(_levelScenes.size()); }
  SceneReference GetSceneReference(int idNo) const;
  std::vector<int> GetValidSortedLevelContentIds() const;

 private:
  std::map<int, SceneReference> _levelScenes;
};

}  // namespace pondero
