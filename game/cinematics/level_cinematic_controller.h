#pragma once

#include <memory>

#include "engine/video/video_player.h"
#include "game/cinematics/level_cinematic_service.h"
#include "game/level/level_manager.h"

namespace pondero {

// A rect of the texture, in shares of its width and height.
struct UvRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const UvRect&) const = default;
};

// The level flow's one door to cinematics: it fills the video cache for the levels ahead, and
// plays a level's video from the device before the level, skippable. A video that is not on the
// device yet is never streamed: the level simply goes on without it.
class LevelCinematicController final : public Owner {
 public:
  static constexpr std::string_view LOG_PREFIX = "[LevelCinematicController]";
  static constexpr int LOOKAHEAD_COUNT = 10;
  // A clip whose decoder gets no further for so long, in real seconds, is given up, and the
  // level goes on.
  static constexpr double kPrepareTimeoutSeconds = 5;

  // The one that has been initialized, for as long as its owner keeps it: a static that owned it
  // would end its clip's threads only as the program's statics are destroyed.
  static std::weak_ptr<LevelCinematicController> Instance;

  explicit LevelCinematicController(std::shared_ptr<ILevelCinematicService> service = {})
      : cinematicService(std::move(service)) {}
  ~LevelCinematicController() override;

  Task<> InitializeAsync();
  void SetCinematicService(std::shared_ptr<ILevelCinematicService> service) {
    CinematicService = std::move(service);
  }
  void SetCinematicDisplay(const Ref<Object>& display);
  bool IsCinematicCached(const std::string& levelId, CinematicType type);
  Task<bool> PrepareCinematicAsync(std::string levelId, CinematicType type);
  Task<bool> PlayPreparedCinematicAsync();
  void SkipCurrentCinematic();
  bool IsCinematicPlaying() const { return _skipCts && !_skipCts->IsCancelled(); }
  void OnLevelFinished(int levelNo, LevelFinishStatus status);

  static UvRect FitVideoToContainer(Vec2 video, Vec2 display);
  static std::vector<std::string> GetUpcomingLevelIDs(int start, int count, LevelType type);

  std::shared_ptr<ILevelCinematicService> cinematicService;
  std::shared_ptr<ILevelCinematicService> CinematicService;
  bool IsInitialized = false;
  engine::VideoPlayer& Player() { return _videoPlayer; }

 private:
  bool TryGetService();
  Task<> UpdateCacheForUpcomingLevelsAsync(int start);
  Task<> PrepareVideoAsync(std::filesystem::path path, CancellationToken token);
  Task<> PlayPreparedVideoAsync(CancellationToken token);
  void CleanupCinematicState();
  void ShowFrame();

  engine::VideoPlayer _videoPlayer;
  Ref<Object> _cinematicDisplay;
  std::optional<std::filesystem::path> _preparedVideoPath;
  std::optional<CancellationSource> _skipCts;
  bool _isLevelFinishedSubscribed = false;
};

}  // namespace pondero
