/*
 * Gives the cloud sync one view of the game's progress, so that the snapshot code needs no
 * knowledge of the managers behind it. A capture runs through the getters, and a restore writes
 * back through the Restore methods between setting and clearing the restore mark. Callers ask
 * IsReady before either.
 */
#pragma once

#include "game/libs/prelude.h"
#include "game/social/cloud/progress_store.h"

namespace pondero {

// The device's progress as the game's own managers keep it. It keeps nothing but the restore mark.
class GameProgressStore : public IProgressStore {
 public:
  static constexpr const char* RestoreInProgressKey = "social_login_restore_in_progress";

  bool IsReady() override;
  DateTime UtcNow() override;
  // The coin count of a fresh snapshot, which is also asked for when IsReady has just returned
  // false.
  int InitialBulbCount() override;
  int BulbCount() override;
  int LifeCount() override;
  DateTime NextLifeTimeUtc() override;
  int ReachedLevelNo() override;
  int TotalLevelCount() override;
  bool IsStageCompleted(int levelNo, int stageNo) override;
  bool IsStageSkipped(int levelNo, int stageNo) override;
  int GetUnlockedHintCount(int levelNo, int stageNo) override;
  bool AreAllHintsUnlocked(int levelNo) override;
  int ClaimedGiftCount() override;
  DateTime NextGiftTimeUtc() override;
  // None when there is no claim day; the captured section then leaves the date out.
  std::optional<DateTime> LastClaimLocalDate() override;
  bool HasUnfinishedDailyGiftClaim() override;
  bool RestoreInProgress() override;
  // A restore calls Persist straight after each change of the mark, so the mark reaches storage in
  // step with the progress it describes.
  void SetRestoreInProgress(bool value) override;
  void RestoreBulbCount(int bulbCount) override;
  void RestoreLives(int lifeCount, DateTime nextLifeTimeUtc) override;
  void RestoreStageCompletion(int levelNo, int stageNo, bool completed) override;
  void RestoreStageSkip(int levelNo, int stageNo, bool skipped) override;
  // A count of 0 takes away the stage's unlocks; a restore passes it for stages the cloud does not
  // list.
  void RestoreUnlockedHintCount(int levelNo, int stageNo, int unlockedHintCount) override;
  void RestoreAllHintsUnlocked(int levelNo, bool unlocked) override;
  void ClearInProgressLevelState(int levelNo) override;
  void RestoreDailyGift(int claimedGiftCount, DateTime nextGiftTimeUtc,
                        std::optional<DateTime> lastClaimLocalDate) override;
  void RestoreReachedLevelNo(int reachedLevelNo) override;
  void Persist() override;
  void NotifyCloudRestored() override;

  std::vector<std::string> KnownBoosterIds() override;
  int GetBoosterCount(const std::string& boosterId) override;
  int BoosterGiftVersion() override;
  // While this is false, GetLocalUploadBlocker reports a blocker.
  bool BoosterStockReadable() override;
  void RestoreBoosterCount(const std::string& boosterId, int count) override;
  void RestoreBoosterGiftVersion(int version) override;

  std::vector<std::string> CompletedTutorialIds() override;
  void RestoreCompletedTutorialIds(const std::vector<std::string>& tutorialIds) override;

  std::optional<WelcomeBackSection> CaptureWelcomeBack() override;
  void RestoreWelcomeBack(const WelcomeBackSection& section) override;
};

}  // namespace pondero
