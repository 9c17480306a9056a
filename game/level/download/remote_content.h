#pragma once

#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/net/http.h"
#include "game/level/download/level_bundle.h"
#include "game/level/progress/level_scene_set.h"

namespace pondero {

// The levels that a content server offers, and the cache that they are unpacked into. The game has
// one, in Global<RemoteContent>(), which offers nothing until it is connected.
class RemoteContent {
 public:
  // Cleared by tests of a stall, in which frames must go on during a transfer.
  bool holdsDrivenClock = true;

  Event<> onCatalogChanged;

  // Begins with the catalog of the last run, so that what was downloaded plays without a network.
  // The task ends once the server has given a new one, for which it keeps asking.
  Task<> ConnectAsync(std::string address);

  void AddLevelsTo(LevelSceneSet& scenes) const;

  // Nothing for a level that is installed or cached.
  std::optional<LevelBundle> MissingBundleOf(const SceneReference& scene) const;
  // Into the cache. Throws an Error if it does not arrive whole and sound.
  Task<> DownloadAsync(LevelBundle bundle, std::shared_ptr<HttpProgress> progress);

 private:
  Task<bool> TryFetchCatalogAsync();
  Task<std::string> GetAsync(std::string name, int64_t maxSize,
                             std::shared_ptr<HttpProgress> progress);
  void Adopt(LevelCatalog catalog);
  void RemoveUnlistedFromCache() const;

  std::string _address;
  LevelCatalog _catalog;
  // Also those of an earlier catalog, since a level that is starting may still refer to one.
  std::map<std::filesystem::path, LevelBundle> _bundlesByFolder;
};

}  // namespace pondero
