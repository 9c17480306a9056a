/*
 * Turns the start of a main level into one prefetch request: the level number gives a window of
 * numbers, the window gives scene references, and these go to the dependency download manager
 * together.
 */
#include "game/level/download/remote_level_download_manager.h"

#include "engine/base/log.h"
#include "game/level/download/dependency_download_manager.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

constexpr auto LOG_PREFIX = "[RemoteLevelDownloadManager]";
constexpr int BLOCK_SIZE = 10;
constexpr int LOCAL_LEVEL_COUNT = 50;

}  // namespace

REGISTER_COMPONENT(RemoteLevelDownloadManager);

void RemoteLevelDownloadManager::OnStart() { On(LevelManager::OnLevelStarted, DownloadMainLevels); }

std::optional<RemoteLevelDownloadManager::Window> RemoteLevelDownloadManager::TryGetPrefetchWindow(
    int levelNo) {
  // Integer division rounds down to a multiple of ten. Level 39 gives 30 and 50, so nothing is
  // fetched; level 40 gives 51 to 60; level 60 gives 61 to 80.
  const int blockStart = levelNo / BLOCK_SIZE * BLOCK_SIZE;
  const int last = blockStart + 2 * BLOCK_SIZE;
  if (last <= LOCAL_LEVEL_COUNT) return {};
  return Window{std::max(blockStart, LOCAL_LEVEL_COUNT) + 1, last};
}

void RemoteLevelDownloadManager::DownloadMainLevels(int levelNo) {
  const std::optional<Window> window = TryGetPrefetchWindow(levelNo);
  if (LevelManager::CurrentLevelType() != LevelType::Main || !window) return;
  List<SceneReference> scenes;
  for (int ahead = window->first; ahead <= window->last; ++ahead) {
    SceneReference scene =
        LevelManager::GetSceneReference(LevelManager::GetLevelID(LevelType::Main, ahead));
    // Stops at the first gap, which keeps the list unbroken: the log works out its last number
    // from the count.
    if (!scene.RuntimeKeyIsValid()) break;
    scenes.push_back(std::move(scene));
  }
  if (scenes.empty()) return;
  AddressablesDependencyDownloadManager::PrefetchLevels(scenes);
  Log::Info("{0} Prefetching levels: {1} - {2}", LOG_PREFIX, window->first,
            window->first + scenes.Count() - 1);
}

}  // namespace pondero
