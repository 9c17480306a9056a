/*
 * Subscribes to level, hint, token, gift and quest events and turns them into unlocks and steps.
 * Achievements based on levels and gifts are synced from absolute totals, so running a sync twice
 * adds nothing. Hints are counted one event at a time and have no such catch-up. Init ends with a
 * backfill, and a cloud restore runs the same backfill again.
 */
#include "game/extras/achievements/my_achievement_manager.h"

#include <array>

#include "engine/base/global.h"
#include "engine/base/owner.h"
#include "game/economy/zibbo_token_manager.h"
#include "game/extras/achievements/achievement_manager.h"
#include "game/extras/achievements/achievement_sources.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

using enum AchievementType;

// All of these count the same thing, the highest completed main level, and differ in their
// targets.
constexpr std::array s_mainLadder{
    LightBulbCollector, GettingTheHangOfIt, ZibboWarmUp, NoMistakesAllowed, Master,
    FlawlessStreak,     StageHunter,        CenturyZibbo};
constexpr std::array s_hintLadder{HintBeginner, HintExplorer, HintEnthusiast, HintAddict,
                                  HintManiac};

// Owns the subscriptions, which last until Clear.
struct Bindings {
  std::unique_ptr<Owner> owner;
};

bool IsInitialized() { return Global<Bindings>().owner != nullptr; }

}  // namespace

void MyAchievementManager::Init() {
  // Subscribing twice would count each hint twice.
  if (IsInitialized()) return;
  Global<Bindings>().owner = std::make_unique<Owner>();
  Owner& owner = *Global<Bindings>().owner;
  // Comes before the backfill below, whose unlocks and steps would be dropped without a service.
  AchievementManager::Init();
  owner.On(LevelManager::OnLevelFinished, [](int, LevelFinishStatus status) {
    if (status != LevelFinishStatus::Fail && LevelManager::CurrentLevelType() == LevelType::Main)
      SyncMainAchievements();
  });
  owner.On(LevelManager::OnHintUsed, [](int) {
    AchievementManager::Unlock(FirstCluePlease);
    // One hint moves the whole ladder, so the larger targets fill up alongside the smaller ones.
    for (const AchievementType type : s_hintLadder) AchievementManager::Increment(type, 1);
  });
  owner.On(ZibboTokenManager::OnTokenConsumed, [] { AchievementManager::Unlock(ToErrIsHuman); });
  IAchievementSources& sources = Seam<IAchievementSources>();
  owner.On(sources.giftStateChanged, [] { SyncDailyGiftAchievements(); });
  owner.On(sources.questRunWon, [] { AchievementManager::Unlock(ZibboQuestVictor); });
  BackfillExistingProgress();
}

void MyAchievementManager::BackfillExistingProgress() {
  SyncMainAchievements();
  SyncDailyGiftAchievements();
}

void MyAchievementManager::SyncMainAchievements() {
  const int highest = LevelManager::HighestCompletedLevelNo(LevelType::Main);
  if (highest < 1) return;
  AchievementManager::Unlock(FirstPondero);
  for (const AchievementType type : s_mainLadder) SyncCounterFloor(type, highest);
}

void MyAchievementManager::SyncDailyGiftAchievements() {
  const int claimed = Seam<IAchievementSources>().ClaimedGiftCount();
  if (claimed <= 0) return;
  AchievementManager::Unlock(DailyStarter);
  SyncCounterFloor(ThreeDayStreak, claimed);
  SyncCounterFloor(SevenDayStreak, claimed);
}

// Raises the saved count to the given total and does not lower it. With 12 levels completed and 9
// saved, 3 steps are added; with 12 or more saved, nothing happens. A gift streak that starts over
// at 1 therefore leaves a saved 3 as it is.
void MyAchievementManager::SyncCounterFloor(AchievementType type, int absoluteValue) {
  const int missing = absoluteValue - AchievementManager::GetLocalProgress(type);
  if (missing > 0) AchievementManager::Increment(type, missing);
}

void MyAchievementManager::OnCloudRestored() {
  // Before Init there is nothing to do here, because Init runs the backfill itself.
  if (IsInitialized()) BackfillExistingProgress();
}

void MyAchievementManager::ResetLocalState() { AchievementManager::ResetLocalState(); }

void MyAchievementManager::Clear() {
  // The subscriptions end first, so no event handler outlasts the service.
  Global<Bindings>().owner.reset();
  AchievementManager::Clear();
}

}  // namespace pondero
