#pragma once

#include <map>

#include "game/cinematics/level_cinematic_service.h"

namespace pondero {

// A service in memory that counts what it is asked: for tests of what calls it.
class MockLevelCinematicService final : public ILevelCinematicService {
 public:
  using Call = std::pair<std::string, CinematicType>;

  Task<> InitializeAsync() override;
  Task<> UpdateCacheAsync(std::vector<std::string> upcomingLevelIds) override;
  std::optional<std::filesystem::path> GetCachedCinematicVideo(const std::string& levelId,
                                                               CinematicType type) override;
  bool HasCinematic(const std::string& levelId, CinematicType type) override;

  void AddMockCinematic(const std::string& levelId, CinematicType type, std::string fileName);
  void Reset();

  bool IsInitialized = false;
  std::optional<std::vector<std::string>> LastCacheUpdateCall;
  int InitializeCallCount = 0, CacheUpdateCallCount = 0;
  std::map<Call, int> GetCinematicCallCounts, HasCinematicCallCounts;

 private:
  std::map<std::string, LevelCinematicInfo> _mockManifest;
};

// Names its videos by a label of the downloadable asset system. No operation fills its manifest,
// so once initialised it answers every level with "not found".
class LevelCinematicServiceAssetLabels final : public ILevelCinematicService {
 public:
  static constexpr std::string_view LOG_PREFIX = "[LevelCinematicServiceAssetLabels]";

  Task<> InitializeAsync() override;
  Task<> UpdateCacheAsync(std::vector<std::string> upcomingLevelIds) override;
  std::optional<std::filesystem::path> GetCachedCinematicVideo(const std::string& levelId,
                                                               CinematicType type) override;
  bool HasCinematic(const std::string& levelId, CinematicType type) override;

  std::string assetLabel = "LevelCinematics";
  int maxConcurrentCachedVideos = 3;  // Read by nothing yet.

 private:
  bool _isInitialized = false;
  std::map<std::string, LevelCinematicInfo> _cinematicManifest;
};

}  // namespace pondero
