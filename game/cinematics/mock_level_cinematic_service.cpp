/*
 * Provides two services that touch neither network nor disk. The first records its calls and
 * answers from entries added by hand; the second logs, waits a frame to initialize and builds
 * asset addresses from its own map. Both follow the same interface as the downloading service, so
 * a controller can be given either.
 */
#include "game/cinematics/mock_level_cinematic_service.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"

namespace pondero {

// A plain function, not a coroutine, so the count and the flag change at the call itself, even if
// the task is never awaited.
Task<> MockLevelCinematicService::InitializeAsync() {
  ++InitializeCallCount;
  IsInitialized = true;
  return {};
}

Task<> MockLevelCinematicService::UpdateCacheAsync(std::vector<std::string> upcomingLevelIds) {
  ++CacheUpdateCallCount;
  // Only the latest list is held. It is none until the first call, which tells "not called" from
  // "called with no ids".
  LastCacheUpdateCall = std::move(upcomingLevelIds);
  return {};
}

std::optional<std::filesystem::path> MockLevelCinematicService::GetCachedCinematicVideo(
    const std::string& levelId, CinematicType type) {
  // Counted before the lookup, so requests for unknown levels count too, separately for each level
  // and type.
  ++GetCinematicCallCounts[{levelId, type}];
  const auto found = _mockManifest.find(levelId);
  if (found == _mockManifest.end() || !found->second.HasCinematic(type)) return std::nullopt;
  // HasCinematic has just shown that the name is present and not empty, so it can be dereferenced.
  // A file "a.mp4" gives "/mock/path/a.mp4", and no such file needs to exist.
  return "/mock/path/" + *found->second.GetCinematicFileName(type);
}

bool MockLevelCinematicService::HasCinematic(const std::string& levelId, CinematicType type) {
  ++HasCinematicCallCounts[{levelId, type}];
  const auto found = _mockManifest.find(levelId);
  return found != _mockManifest.end() && found->second.HasCinematic(type);
}

// An intro and an outro added for one level share an entry, and adding the same type again
// replaces the name. An empty name makes the level count as having no such clip.
void MockLevelCinematicService::AddMockCinematic(const std::string& levelId, CinematicType type,
                                                 std::string fileName) {
  LevelCinematicInfo& entry =
      _mockManifest.try_emplace(levelId, LevelCinematicInfo{levelId}).first->second;
  (type == CinematicType::Intro ? entry.Intro : entry.Outro) = std::move(fileName);
}

// Clears the added cinematics along with the counts, so they have to be added again before the
// next use.
void MockLevelCinematicService::Reset() {
  LastCacheUpdateCall.reset();
  IsInitialized = false;
  InitializeCallCount = CacheUpdateCallCount = 0;
  GetCinematicCallCounts.clear();
  HasCinematicCallCounts.clear();
  _mockManifest.clear();
}

Task<> LevelCinematicServiceAssetLabels::InitializeAsync() {
  if (_isInitialized) co_return;
  Log::Info("{} Initializing asset label service...", LOG_PREFIX);
  // The flag is set only after this frame, so lookups made meanwhile are still answered as
  // uninitialized.
  co_await NextFrame();
  _isInitialized = true;
  Log::Info("{} Initialization complete.", LOG_PREFIX);
}

// Only logs: no id is looked up or fetched, whether or not the service is initialized.
Task<> LevelCinematicServiceAssetLabels::UpdateCacheAsync(std::vector<std::string> ids) {
  if (_isInitialized) {
    Log::Info("{} Starting cache update for {} levels using asset labels...", LOG_PREFIX,
              ids.size());
  } else {
    Log::Warning("{} Service not initialized. Call InitializeAsync() first.", LOG_PREFIX);
  }
  return {};
}

// Each reason for having no video is logged as a warning and gives none. The checks run from the
// service to the level to the clip, so the message names the first one that fails.
std::optional<std::filesystem::path> LevelCinematicServiceAssetLabels::GetCachedCinematicVideo(
    const std::string& levelId, CinematicType type) {
  if (!_isInitialized) {
    Log::Warning("{} GetCinematicVideoAsync called before initialization.", LOG_PREFIX);
    return std::nullopt;
  }
  const auto found = _cinematicManifest.find(levelId);
  if (found == _cinematicManifest.end()) {
    Log::Warning("{} Level '{}' not found in manifest.", LOG_PREFIX, levelId);
    return std::nullopt;
  }
  const std::string_view typeName = type == CinematicType::Intro ? "Intro" : "Outro";
  if (!found->second.HasCinematic(type)) {
    Log::Warning("{} No {} cinematic found for level '{}'.", LOG_PREFIX, typeName, levelId);
    return std::nullopt;
  }
  const std::string& file = *found->second.GetCinematicFileName(type);
  Log::Info("{} Loading {} cinematic for level '{}': {}", LOG_PREFIX, typeName, levelId, file);
  return "asset://" + assetLabel + "/" + file;
}

bool LevelCinematicServiceAssetLabels::HasCinematic(const std::string& levelId,
                                                    CinematicType type) {
  const auto found = _cinematicManifest.find(levelId);
  // Before initialization the answer is false, and unlike the lookup above it logs nothing.
  return _isInitialized && found != _cinematicManifest.end() && found->second.HasCinematic(type);
}

}  // namespace pondero
