/*
 * Connects the cloud progress code to the live game through one interface. Reads gather values
 * from the managers, the main level supplier and the social seams; restores push values back to
 * the same places. ProgressStores hands out the store in use from a global slot, which tests can
 * fill with their own. This class keeps no progress itself, so a value read is the owner's current
 * one. Restores are applied one by one, with Persist and NotifyCloudRestored as separate calls.
 */
#include "game/social/cloud/game_progress_store.h"

#include "engine/base/global.h"
#include "engine/storage/settings.h"
#include "game/config/records/economy_configs.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/economy/lives/life_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/extras/tutorials/tutorial_progress.h"
#include "game/level/level_manager.h"
#include "game/level/progress/main_level_supplier.h"
#include "game/libs/time/ntp_time_provider.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/social_seams.h"

namespace pondero {
namespace {

// Looked up on each call, so no reference is kept from one call to the next.
LevelSupplier& MainSupplier() { return LevelManager::GetMainLevelSupplier(); }
BoosterStockManager& Boosters() { return GameServices::Get<BoosterStockManager>(); }

// Empty until first use, and again after Reset.
struct CurrentStore {
  std::shared_ptr<IProgressStore> store;
};

}  // namespace

// Builds the game's store on first use. The slot shares ownership of it, so do not hold the
// reference across an override or a Reset, which may destroy the store.
IProgressStore& ProgressStores::Current() {
  auto& current = Global<CurrentStore>().store;
  if (!current) current = std::make_shared<GameProgressStore>();
  return *current;
}

// Passing null has the effect of Reset: the next Current builds the game's store.
void ProgressStores::OverrideForTesting(std::shared_ptr<IProgressStore> store) {
  Global<CurrentStore>().store = std::move(store);
}

void ProgressStores::Reset() { Global<CurrentStore>().store.reset(); }

// The game scene holds the managers' views; without it there is no progress to speak of.
bool GameProgressStore::IsReady() { return GameServices::HasInstance(); }
DateTime GameProgressStore::UtcNow() { return NtpTimeProvider::UtcNow(); }
// The amount from the configuration, not the player's balance.
int GameProgressStore::InitialBulbCount() { return EconomyConfigs::Config().initialBulb; }
int GameProgressStore::BulbCount() { return GameServices::Get<EconomyManager>().BulbCount(); }
int GameProgressStore::LifeCount() { return GameServices::Get<LifeManager>().LifeCount(); }
DateTime GameProgressStore::NextLifeTimeUtc() {
  return GameServices::Get<LifeManager>().NextLifeTime();
}
// A level number, whereas the supplier's restore call takes an index; see RestoreReachedLevelNo.
int GameProgressStore::ReachedLevelNo() { return MainSupplier().StoredReachedLevelNo(); }
int GameProgressStore::TotalLevelCount() { return MainSupplier().TotalLevelCount(); }
bool GameProgressStore::IsStageCompleted(int levelNo, int stageNo) {
  return MainSupplier().IsStageCompleted(levelNo, stageNo);
}
bool GameProgressStore::IsStageSkipped(int levelNo, int stageNo) {
  return MainSupplier().IsStageSkipped(levelNo, stageNo);
}
int GameProgressStore::GetUnlockedHintCount(int levelNo, int stageNo) {
  return MainSupplier().GetUnlockedHintCount(levelNo, stageNo);
}
bool GameProgressStore::AreAllHintsUnlocked(int levelNo) {
  return MainSupplier().AreAllHintsUnlocked(levelNo);
}

int GameProgressStore::ClaimedGiftCount() { return Seam<IDailyGiftProgress>().ClaimedGiftCount(); }
// With no gift time set, the present moment is returned, which reads as a gift due now. The result
// then changes from call to call.
DateTime GameProgressStore::NextGiftTimeUtc() {
  return Seam<IDailyGiftProgress>().NextGiftTimeUtc().value_or(UtcNow());
}
// Stays empty when the seam has no date; unlike the gift time, it gets no substitute.
std::optional<DateTime> GameProgressStore::LastClaimLocalDate() {
  return Seam<IDailyGiftProgress>().LastClaimLocalDate();
}
// Despite the broader name, the question passed on concerns paid claims.
bool GameProgressStore::HasUnfinishedDailyGiftClaim() {
  return Seam<IDailyGiftProgress>().HasUnfinishedPaidClaim();
}

// Just the value 1 means that a restore is under way; any other number reads as false.
bool GameProgressStore::RestoreInProgress() { return Settings::GetInt(RestoreInProgressKey) == 1; }
// Kept in the settings, not in memory. This sets the value without flushing; Persist does that.
void GameProgressStore::SetRestoreInProgress(bool value) {
  Settings::SetInt(RestoreInProgressKey, value ? 1 : 0);
}

// The count is handed on unchanged, so a limit has to be applied by the caller or the manager.
void GameProgressStore::RestoreBulbCount(int bulbCount) {
  GameServices::Get<EconomyManager>().ApplyCloudRestore(bulbCount);
}
// Count and timer travel in one call, so the manager receives them as a pair.
void GameProgressStore::RestoreLives(int lifeCount, DateTime nextLifeTimeUtc) {
  GameServices::Get<LifeManager>().ApplyCloudRestore(lifeCount, nextLifeTimeUtc);
}
// False is forwarded just like true, so a caller can pass on a stage that is not completed. The
// skip and hint flags below work the same way.
void GameProgressStore::RestoreStageCompletion(int levelNo, int stageNo, bool completed) {
  MainSupplier().RestoreStageCompletion(levelNo, stageNo, completed);
}
void GameProgressStore::RestoreStageSkip(int levelNo, int stageNo, bool skipped) {
  MainSupplier().RestoreStageSkip(levelNo, stageNo, skipped);
}
void GameProgressStore::RestoreUnlockedHintCount(int levelNo, int stageNo, int count) {
  MainSupplier().RestoreUnlockedHintCount(levelNo, stageNo, count);
}
void GameProgressStore::RestoreAllHintsUnlocked(int levelNo, bool unlocked) {
  MainSupplier().RestoreAllHintsUnlocked(levelNo, unlocked);
}
// Concerns the unfinished stage of the given level; completion flags have their own restore call.
void GameProgressStore::ClearInProgressLevelState(int levelNo) {
  MainSupplier().ClearIncompleteStage(levelNo);
}
// The three values go over together, and an empty claim date is passed on as empty.
void GameProgressStore::RestoreDailyGift(int claimedGiftCount, DateTime nextGiftTimeUtc,
                                         std::optional<DateTime> lastClaimLocalDate) {
  Seam<IDailyGiftProgress>().ApplyCloudRestore(claimedGiftCount, nextGiftTimeUtc,
                                               lastClaimLocalDate);
}
// Turns the number into an index: reached level 12 is restored as index 11, and level 1 as index
// 0.
void GameProgressStore::RestoreReachedLevelNo(int reachedLevelNo) {
  MainSupplier().RestoreReachedLevelIndex(reachedLevelNo - 1);
}
// Flushes the settings as a whole, so one call after a series of restores is enough for what they
// keep there.
void GameProgressStore::Persist() { Settings::Flush(); }

// Cancels the pending welcome-back evaluation here too, which covers a restore that had no such
// section and so did not pass through RestoreWelcomeBack. The achievements are told after that.
void GameProgressStore::NotifyCloudRestored() {
  Seam<IWelcomeBackProgress>().CancelPendingEvaluation();
  Seam<IAchievementsRestore>().OnCloudRestored();
}

// The ids are copied into strings the caller owns. A booster missing from this list is not offered
// to code that walks through it.
std::vector<std::string> GameProgressStore::KnownBoosterIds() {
  return {std::string(BoosterIds::Hint), std::string(BoosterIds::SuperHint),
          std::string(BoosterIds::Skip)};
}
// An unknown id gives 0, the same as an empty stock, so the number alone does not tell them apart.
int GameProgressStore::GetBoosterCount(const std::string& boosterId) {
  const auto type = BoosterIds::TryParse(boosterId);
  return type ? Boosters().Get(*type) : 0;
}
int GameProgressStore::BoosterGiftVersion() { return Boosters().GiftVersion(); }
bool GameProgressStore::BoosterStockReadable() { return Boosters().IsReadable(); }
// Ids that cannot be parsed are ignored, so a document that names a booster unknown here does not
// stop the restore.
void GameProgressStore::RestoreBoosterCount(const std::string& boosterId, int count) {
  if (const auto type = BoosterIds::TryParse(boosterId)) Boosters().ApplyCloudRestore(*type, count);
}
// Kept apart from the counts: restoring these leaves the gift version as it was until this is
// called.
void GameProgressStore::RestoreBoosterGiftVersion(int version) {
  Boosters().ApplyCloudRestoreGiftVersion(version);
}

// Copies the service's list into a vector, so the caller's copy is independent of later changes.
std::vector<std::string> GameProgressStore::CompletedTutorialIds() {
  const List<std::string> ids = GameServices::Get<TutorialProgress>().CompletedIds();
  return {ids.begin(), ids.end()};
}
// Passes the ids in a single call, as one complete list, not one by one.
void GameProgressStore::RestoreCompletedTutorialIds(const std::vector<std::string>& tutorialIds) {
  GameServices::Get<TutorialProgress>().ApplyCloudRestore({tutorialIds.begin(), tutorialIds.end()});
}

// Empty when the seam has no section to give, so callers must check before using it.
std::optional<WelcomeBackSection> GameProgressStore::CaptureWelcomeBack() {
  return Seam<IWelcomeBackProgress>().CaptureSection();
}

// The cancellation comes second, so that it also drops an evaluation which restoring the section
// may have set off.
void GameProgressStore::RestoreWelcomeBack(const WelcomeBackSection& section) {
  IWelcomeBackProgress& welcomeBack = Seam<IWelcomeBackProgress>();
  welcomeBack.RestoreSection(section);
  welcomeBack.CancelPendingEvaluation();
}

}  // namespace pondero
