/*
 * Declares how cloud progress is read from the device and written back to it. Three small probes
 * cover boosters, tutorials and the welcome-back record, and IProgressStore joins them with bulbs,
 * lives, stages, hints and the daily gift. Reads of stored progress are matched by Restore calls
 * that use the same level, stage or id. The store also carries a marker for a restore under way,
 * which has to enclose the Restore calls to be of use.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/libs/prelude.h"
#include "game/social/cloud/progress_sections.h"

// How the cloud document reaches the device's progress. Levels count from 1.
namespace pondero {

// Counts are read and restored one booster id at a time, while the gift version is a single number
// for the whole stock.
class IBoosterProgressProbe {
 public:
  virtual ~IBoosterProgressProbe() = default;
  virtual std::vector<std::string> KnownBoosterIds() = 0;
  virtual int GetBoosterCount(const std::string& boosterId) = 0;
  virtual int BoosterGiftVersion() = 0;
  virtual bool BoosterStockReadable() = 0;
  virtual void RestoreBoosterCount(const std::string& boosterId, int count) = 0;
  virtual void RestoreBoosterGiftVersion(int version) = 0;
};

class ITutorialProgressProbe {
 public:
  virtual ~ITutorialProgressProbe() = default;
  virtual std::vector<std::string> CompletedTutorialIds() = 0;
  // Adds; never removes.
  virtual void RestoreCompletedTutorialIds(const std::vector<std::string>& tutorialIds) = 0;
};

class IWelcomeBackProgressProbe {
 public:
  virtual ~IWelcomeBackProgressProbe() = default;
  // None when the device has no record.
  virtual std::optional<WelcomeBackSection> CaptureWelcomeBack() = 0;
  // Takes a section, not an optional: a caller whose capture gave none must either skip the call
  // or pass an empty section.
  virtual void RestoreWelcomeBack(const WelcomeBackSection& section) = 0;
};

// One object serves a whole capture or restore, while code that needs a single section can ask for
// just that probe.
class IProgressStore : public IBoosterProgressProbe,
                       public ITutorialProgressProbe,
                       public IWelcomeBackProgressProbe {
 public:
  virtual bool IsReady() = 0;
  virtual engine::DateTime UtcNow() = 0;
  virtual int InitialBulbCount() = 0;
  virtual int BulbCount() = 0;
  virtual int LifeCount() = 0;
  virtual engine::DateTime NextLifeTimeUtc() = 0;
  virtual int ReachedLevelNo() = 0;
  virtual int TotalLevelCount() = 0;
  virtual bool IsStageCompleted(int levelNo, int stageNo) = 0;
  virtual bool IsStageSkipped(int levelNo, int stageNo) = 0;
  virtual int GetUnlockedHintCount(int levelNo, int stageNo) = 0;
  // Kept for a level, where GetUnlockedHintCount is kept for a stage, so the two are restored by
  // separate calls.
  virtual bool AreAllHintsUnlocked(int levelNo) = 0;
  virtual int ClaimedGiftCount() = 0;
  virtual engine::DateTime NextGiftTimeUtc() = 0;
  // A local date, unlike the UTC times around it, and possibly absent. RestoreDailyGift takes it
  // back in the same form.
  virtual std::optional<engine::DateTime> LastClaimLocalDate() = 0;
  virtual bool HasUnfinishedDailyGiftClaim() = 0;
  // Set while a restore is being written, so that one cut short is known at the next start.
  virtual bool RestoreInProgress() = 0;
  // Belongs at true before the first Restore call and at false after the last; cleared any
  // earlier, an interruption in the remaining writes would go unnoticed.
  virtual void SetRestoreInProgress(bool value) = 0;
  virtual void RestoreBulbCount(int bulbCount) = 0;
  virtual void RestoreLives(int lifeCount, engine::DateTime nextLifeTimeUtc) = 0;
  // The flag lets a caller take a completion back, where the tutorial restore can only add.
  virtual void RestoreStageCompletion(int levelNo, int stageNo, bool completed) = 0;
  virtual void RestoreStageSkip(int levelNo, int stageNo, bool skipped) = 0;
  virtual void RestoreUnlockedHintCount(int levelNo, int stageNo, int unlockedHintCount) = 0;
  virtual void RestoreAllHintsUnlocked(int levelNo, bool unlocked) = 0;
  virtual void ClearInProgressLevelState(int levelNo) = 0;
  virtual void RestoreDailyGift(int claimedGiftCount, engine::DateTime nextGiftTimeUtc,
                                std::optional<engine::DateTime> lastClaimLocalDate) = 0;
  virtual void RestoreReachedLevelNo(int reachedLevelNo) = 0;
  virtual void Persist() = 0;
  virtual void NotifyCloudRestored() = 0;
};

// Why the device's progress may not be uploaded now.
struct UploadBlocker {
  std::string Reason;
  // A blocker counts as an ordinary one unless its maker sets this.
  bool IsError = false;
};

}  // namespace pondero
