#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "game/level/level_controller_interface.h"
#include "game/level/progress/level_supplier.h"

namespace pondero {

class DailyLevelSupplier;
class InputBlock;
class LevelLoadRun;
class MainLevelSupplier;

enum class LevelFinishStatus { Success = 0, Fail = 1 };

namespace LevelStartSource {
inline constexpr auto NEXT = "next";
inline constexpr auto HOME = "home";
inline constexpr auto ZIBBO_QUEST = "zibbo_quest";
inline constexpr auto ZIBBO_ARENA_BOARD = "zibbo_arena_board";
inline constexpr auto RETRY = "retry";
inline constexpr auto STAGE = "stage";
inline constexpr auto UNKNOWN = "unknown";
}  // namespace LevelStartSource

// The one way in and out of a level: screens start levels here, stages report here, and features
// listen here. Its state lasts for the whole run, across reloads of the game scene.
class LevelManager {
 public:
  static constexpr int DAILY_UNLOCK_LEVEL_NO = 10;

  // Each gives the level's number first.
  static inline Event<int> OnLevelStarted;
  static inline Event<int, LevelFinishStatus> OnLevelFinished;
  static inline IsolatedEvent<int> OnLevelCompletedFirstTime;
  static inline Event<int> OnHintUsed;
  static inline Event<int> OnAllHintsUnlocked;
  static inline IsolatedEvent<int> OnLevelQuit;
  static inline IsolatedEvent<int, int> OnStageSkipped;

  // The level last loaded. Its number is its place in the series; its id names its content.
  static int CurrentLevelNo();
  static const std::string& CurrentLevelID();
  static LevelType CurrentLevelType();
  static const std::string& StartSource();
  static void SetLevelType(LevelType levelType);

  // Without a type these are about the current series.
  static MainLevelSupplier& GetMainLevelSupplier();
  static DailyLevelSupplier& GetDailyLevelSupplier();
  static LevelSupplier& CurrentLevelSupplier() { return GetLevelSupplier(); }
  static LevelSupplier& GetLevelSupplier(std::optional<LevelType> levelType = {});
  static int ReachedLevelNo(std::optional<LevelType> levelType = {});
  static int HighestCompletedLevelNo(std::optional<LevelType> levelType = {});
  static int TotalLevelCount(std::optional<LevelType> levelType = {});
  static int TotalSceneCount(LevelType levelType);
  static bool IsAllLevelsCompleted(std::optional<LevelType> levelType = {});
  static bool IsDailyLevelCheckPassed() {
    return HighestCompletedLevelNo() >= DAILY_UNLOCK_LEVEL_NO;
  }
  static bool IsMasterLevel(int levelNo) { return levelNo >= 15 && levelNo % 5 == 0; }
  static bool IsFailSystemActiveForCurrentLevel();
  static std::string GetLevelID(LevelType levelType, int levelNo);
  static LevelInfo ParseLevelTypeAndIDNo(std::string_view levelID) {
    return LevelInfo::Parse(levelID);
  }
  static SceneReference GetSceneReference(std::string_view levelID);

  // A level is playing for as long as its scene's controller exists.
  static void InjectLevelController(const Ref<ILevelController>& controller);
  static void EjectLevelController(const Ref<ILevelController>& controller);
  static bool IsCurrentLevelPlaying();
  static bool ValidateLevelPlaying();
  static int CurrentLevelStageCount();
  static int CurrentStageNo();

  // Starting. A result of false means that the player stayed where they were.
  static Task<> StartReachedLevel(std::string source);
  static void StartNextLevel() { StartNextLevelAsync(); }
  static Task<bool> StartNextLevelAsync();
  static Task<> StartLevel(int levelNo, int stageNo);
  static Task<> RestartLevel();
  // Asks for a life first.
  static Task<bool> StartLevelAsync(int levelNo, int stageNo, std::string source = {});
  static Task<bool> StartLevelAsync(int levelNo, int stageNo, SceneReference scene,
                                    std::string levelID);

  // Results.
  static void NotifyStageStart(int stageNo);
  static Task<> CompleteAsync(int stageNo, CompleteData data);
  static Task<> MistakeAsync(int stageNo, MistakeData data);
  static Task<> SkipStageAsync();
  static Task<> ContinueAsync();
  static Task<> OnLevelSuccessAsync();
  static Task<> OnLevelFailAsync();

  // Leaving.
  static void NotifyLevelQuit() { OnLevelQuit(CurrentLevelNo()); }
  static Task<> UnloadLevelSceneAsync();
  static Task<> ReturnHomepage();

  // The current level's stored progress. The first three need a level to be playing.
  static void SaveZibboTokenCount(int tokenCount);
  static std::optional<int> TryGetSavedZibboTokenCount();
  static void ClearIncompleteStage();
  static void SetLevelLikeStatus(LikeStatus status);
  static int UnlockNextHint(int stageNo, bool persist = true);
  static int GetUnlockedHintCount(int stageNo);
  static void UnlockAllHintsForCurrentLevel();
  static bool AreAllHintsUnlockedForCurrentLevel();
  static bool IsStageSkipped(int levelNo, int stageNo);
  static LikeStatus GetLevelLikeStatus(int levelNo);

  static DateTime GetCompletedDailyDate();
  static int GetTodayDailyNo();
  static bool IsDailyCompletedToday();
  static TimeSpan GetNextDailyTime();

 private:
  struct State {
    int levelNo = 0;
    std::string levelID;
    LevelType levelType = LevelType::Main;
    std::string startSource = LevelStartSource::UNKNOWN;
    Ref<ILevelController> controller;
    // Whether the last stage's win reached a new level, stored with the win itself.
    std::optional<bool> reachedOnWin;
  };
  static State& Current();

  static Task<bool> LoadLevelAsync(LevelLoadRun& run, int levelNo, int stageNo,
                                   SceneReference scene, std::string levelID, InputBlock& overlay);
  static Task<> StartLevelControllerAsync(Ref<ILevelController> controller);
};

}  // namespace pondero
