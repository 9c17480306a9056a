/*
 * Moves progress between the device's store and a snapshot, in both directions. CaptureLocal reads
 * the current store into a snapshot, and ApplyToLocal makes the device match one. The restore mark
 * links the two: a restore saves it before touching progress and clears it after the progress is
 * saved, so a capture that finds it set knows the device may hold a mixture. Both directions need
 * a ready store.
 */
#include <fmt/format.h>

#include <set>

#include "engine/storage/settings.h"
#include "game/libs/prelude.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/cloud/stage_ref.h"
#include "game/social/signin/social_login_log.h"

namespace pondero {
namespace {

constexpr int kStages = ProgressSnapshot::MaxStagesPerLevel;
using StageSet = std::set<std::pair<int, int>>;

// Unreadable references are skipped and duplicates fall together. An absent list gives an empty
// set, just as an empty list does.
StageSet ReadStageSet(const std::optional<std::vector<std::string>>& references) {
  StageSet stages;
  for (const std::string& reference : references.value_or(std::vector<std::string>{})) {
    int level = 0, stage = 0;
    if (StageRef::TryParse(reference, level, stage)) stages.emplace(level, stage);
  }
  return stages;
}

// Captures what the device holds now, so it must run before the first Restore call. A new copy
// replaces the last one under the same key. A failure is logged and does not stop the restore.
void KeepPreRestoreCopy() {
  try {
    Settings::SetString(ProgressSnapshot::LocalBackupKey,
                        ProgressSnapshot::CaptureLocal().ToJsonText());
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Could not keep the pre-restore copy: {}", error.what()));
  }
}

}  // namespace

ProgressSnapshot ProgressSnapshot::CaptureLocal() {
  IProgressStore& store = ProgressStores::Current();
  if (!store.IsReady()) {
    SocialLoginLog::Warning(
        "[ProgressSync] Progress store not ready at capture; sending a fresh snapshot.");
    return CreateFresh();
  }
  // The raw reach goes into the snapshot, while the scans below use the bounded one.
  const int reached = std::max(1, store.ReachedLevelNo());
  const bool interrupted = store.RestoreInProgress();
  if (interrupted) {
    SocialLoginLog::Warning(
        "[ProgressSync] Previous restore was interrupted; local progress is untrusted until the "
        "cloud is re-applied.");
  }
  ProgressSnapshot snapshot;
  snapshot.reachedLevel = snapshot.currentLevel = reached;
  snapshot.coinCount = std::max(0, store.BulbCount());
  snapshot.gemCount = 0;
  snapshot.lifeCount = std::clamp(store.LifeCount(), 0, 5);
  snapshot.nextLifeTimeUtc = FormatDate(store.NextLifeTimeUtc());
  snapshot.completedStages.emplace();
  snapshot.skippedStages.emplace();
  // A damaged reach far beyond any level is looked through only as far as a restore takes one:
  // there is nothing past it, and two billion levels would hold the game.
  const int scanned = std::min(reached, MaxLevelNo);
  for (int level = 1; level <= scanned; ++level) {
    for (int stage = 1; stage <= kStages; ++stage) {
      if (store.IsStageCompleted(level, stage))
        snapshot.completedStages->push_back(StageRef::Encode(level, stage));
    }
  }
  for (int level = 1; level <= scanned; ++level) {
    for (int stage = 1; stage <= kStages; ++stage) {
      if (store.IsStageSkipped(level, stage))
        snapshot.skippedStages->push_back(StageRef::Encode(level, stage));
    }
  }
  snapshot.unlocks = UnlockState::CaptureLocal(store, scanned);
  snapshot.accountPrefs = AccountPrefs::CaptureLocal(store);
  snapshot.boosters = BoosterStock::CaptureLocal(store);
  snapshot.tutorials = TutorialProgressSection::CaptureLocal(store);
  snapshot.welcomeBack = store.CaptureWelcomeBack();
  // LooksLikeFreshInstall tests this flag first, so half-restored progress does not pass for a
  // player's own.
  snapshot.restoreInterrupted = interrupted;
  return snapshot;
}

// Returns false before changing anything when the store is not ready or the level is too high. An
// exception from a Restore call leaves the mark set, because the lines that clear it are not
// reached.
bool ProgressSnapshot::ApplyToLocal() const {
  IProgressStore& store = ProgressStores::Current();
  if (!store.IsReady()) {
    SocialLoginLog::Error("[ProgressSync] Progress store not ready; restore skipped.");
    return false;
  }
  if (reachedLevel > MaxLevelNo) {
    SocialLoginLog::Error(
        fmt::format("[ProgressSync] Cloud reached level {0} exceeds the ceiling {1}; restore "
                    "skipped.",
                    reachedLevel, MaxLevelNo));
    return false;
  }
  const int cloudLevel = std::max(1, reachedLevel);
  // Read before RestoreReachedLevelNo overwrites it; the range and the clearing of the old level
  // depend on it.
  const int deviceLevel = std::max(1, store.ReachedLevelNo());
  // Reaches past the cloud's level so that the device's later stages are reset too. With cloud
  // level 12, device level 30 and 200 levels in the game, levels 1 to 200 are written.
  const int range =
      std::min(std::max({cloudLevel, deviceLevel, store.TotalLevelCount()}), MaxLevelNo);
  // After a restore that was cut short, the device holds nothing worth keeping.
  if (!store.RestoreInProgress()) KeepPreRestoreCopy();
  // Saved before the first change, so a stop halfway is noticed at the next start.
  store.SetRestoreInProgress(true);
  store.Persist();

  store.RestoreBulbCount(std::max(0, coinCount));
  const auto nextLife = nextLifeTimeUtc ? TryParseUtc(*nextLifeTimeUtc) : std::nullopt;
  // A missing or unreadable time becomes the store's current time.
  store.RestoreLives(std::clamp(lifeCount, 0, 5), nextLife.value_or(store.UtcNow()));
  const StageSet completed = ReadStageSet(completedStages), skipped = ReadStageSet(skippedStages);
  for (int level = 1; level <= range; ++level) {
    for (int stage = 1; stage <= kStages; ++stage) {
      store.RestoreStageCompletion(level, stage, completed.contains({level, stage}));
      store.RestoreStageSkip(level, stage, skipped.contains({level, stage}));
    }
  }
  // An absent section leaves the device's values alone, unlike the stage lists above, where
  // absence clears.
  if (unlocks) unlocks->ApplyToLocal(store, range);
  if (accountPrefs) accountPrefs->ApplyToLocal(store);
  if (boosters) boosters->ApplyToLocal(store);
  if (tutorials) tutorials->ApplyToLocal(store);
  if (welcomeBack) store.RestoreWelcomeBack(*welcomeBack);
  store.ClearInProgressLevelState(cloudLevel);
  if (deviceLevel != cloudLevel) store.ClearInProgressLevelState(deviceLevel);
  store.RestoreReachedLevelNo(cloudLevel);
  store.Persist();
  // Cleared in a second save, after the progress itself. A stop between the two saves leaves the
  // mark on complete progress, which is harmless to repeat; the reverse order could leave partial
  // progress unmarked.
  store.SetRestoreInProgress(false);
  store.Persist();
  // The restore is already saved, so a listener that throws is logged and the result stays true.
  try {
    store.NotifyCloudRestored();
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Post-restore listener threw: {}", error.what()));
  }
  return true;
}

}  // namespace pondero
