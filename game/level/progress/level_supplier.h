#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/services/level_identity.h"
#include "game/level/progress/level_scene_set.h"

namespace pondero {

enum class LikeStatus { None = 0, Like = 1, Dislike = 2 };

// One series of levels, and the player's stored progress in it. Levels and stages count from 1.
// A change is flushed at once, and then reported to analytics.
class LevelSupplier {
 public:
  // The name prefixes every stored key.
  LevelSupplier(std::string_view name, LevelType levelType, LevelSceneSet levelSceneSet);
  virtual ~LevelSupplier() = default;

  LevelType Type() const { return _levelType; }
  std::string_view LevelIDPrefix() const;
  std::string ConvertToLevelID(int idNo) const;
  virtual std::string GetLevelID(int levelNo) = 0;
  LevelSceneSet& SceneSet() { return _levelSceneSet; }
  SceneReference GetSceneReference(int idNo) const {
    return _levelSceneSet.GetSceneReference(idNo);
  }
  int TotalSceneCount() const { return _levelSceneSet.TotalSceneCount(); }
  virtual int TotalLevelCount() = 0;

  // How many levels have been won for the first time.
  int ReachedLevelIndex() const;
  // The next level to play; at most one past the last.
  int ReachedLevelNo();
  int StoredReachedLevelNo() const;
  virtual bool IsLevelCompletedBefore(int levelNo) = 0;
  // True when this win raised the reached level.
  bool IncreaseReachedLevelIndex(int levelNo);

  void StartStage(int levelNo, int stageNo);
  void CompleteStage(int levelNo, int stageNo);
  void MistakeStage(int levelNo, int stageNo) { SendMistakeEvent(levelNo, stageNo); }
  void ContinueStage(int levelNo, int stageNo) { SendContinueEvent(levelNo, stageNo); }
  void FailStage(int levelNo, int stageNo);
  void SkipStage(int levelNo, int stageNo);
  bool IsStageCompleted(int levelNo, int stageNo) const;
  bool IsStageSkipped(int levelNo, int stageNo) const;
  void RemoveSkipStageEntry(int levelNo, int stageNo);

  // Where an interrupted level goes on.
  void SaveIncompleteStage(int levelNo, int stageNo);
  int GetIncompleteStageNo(int levelNo) const;
  void ClearIncompleteStage(int levelNo);
  std::optional<int> TryGetSavedZibboTokenCount(int levelNo) const;
  void SaveZibboTokenCount(int levelNo, int count);

  void SetLevelLikeStatus(int levelNo, LikeStatus status);
  LikeStatus GetLevelLikeStatus(int levelNo) const;

  // Returns the new count.
  int UnlockNextHint(int levelNo, int stageNo, bool persist = true);
  int GetUnlockedHintCount(int levelNo, int stageNo) const;
  void UnlockAllHints(int levelNo);
  bool AreAllHintsUnlocked(int levelNo) const;

  // For a restore from the cloud. Only the last one flushes.
  void RestoreStageCompletion(int levelNo, int stageNo, bool completed);
  void RestoreStageSkip(int levelNo, int stageNo, bool skipped);
  void RestoreUnlockedHintCount(int levelNo, int stageNo, int count);
  void RestoreAllHintsUnlocked(int levelNo, bool unlocked);
  void RestoreReachedLevelIndex(int index);
  static void SetOrDeleteFlag(const std::string& key, bool value);

  std::string ReachedLevelIndexKey() const;
  std::string IncompleteStageKey(int levelNo) const;
  std::string ZibboTokenCountKey(int levelNo) const;
  std::string CompletedStageKey(int levelNo, int stageNo) const;
  std::string SkippedStageKey(int levelNo, int stageNo) const;
  std::string UnlockedHintCountKey(int levelNo, int stageNo) const;
  std::string AllHintsUnlockedKey(int levelNo) const;
  std::string LevelLikeStatusKey(int levelNo) const;

 private:
  virtual void OnLevelIndexIncreased(int levelNo) {}
  virtual void SendStartEvent(int levelNo, int stageNo) = 0;
  virtual void SendCompleteEvent(int levelNo, int stageNo) = 0;
  virtual void SendMistakeEvent(int levelNo, int stageNo) {}
  virtual void SendContinueEvent(int levelNo, int stageNo) {}
  virtual void SendFailEvent(int levelNo, int stageNo) {}
  virtual void SendSkipEvent(int levelNo, int stageNo) {}
  virtual void SendLikeStatusEvent(int levelNo, LikeStatus status) = 0;
  virtual void SendHintEvent(int levelNo, int stageNo) = 0;

  std::string _keyPrefix;
  LevelType _levelType;
  LevelSceneSet _levelSceneSet;
};

}  // namespace pondero
