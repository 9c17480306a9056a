/*
 * Holds a device's progress in memory behind IProgressStore, so that tests can set it up, run a
 * capture or restore and look at the outcome. Restores write the fields that the getters read, so
 * a later capture sees the restored values. The clock stands still, which makes results
 * repeatable. Calls that would leave no trace in the progress itself are counted or listed.
 */
#pragma once

#include <map>
#include <set>

#include "game/social/cloud/progress_store.h"

namespace pondero {

// A device's progress in plain maps.
struct FakeProgressStore : IProgressStore {
  // Set to false, it makes a snapshot refuse to apply itself.
  bool ready = true;
  int bulbs = 500, lives = 5, reached = 1, totalLevels = 20, claimed = 0;
  bool restoreMark = false, boostersReadable = true, unfinishedGift = false;
  // Pairs here and in hints are level first, then stage.
  std::set<std::pair<int, int>> completed, skipped;
  std::map<std::pair<int, int>, int> hints;
  std::set<int> allHints;
  std::map<std::string, int> boosters{{"hint", 0}, {"super_hint", 0}, {"skip", 0}};
  int giftVersion = 0;
  std::vector<std::string> tutorials;
  std::optional<WelcomeBackSection> welcomeBack;
  // A count of 0 after a refused restore proves that nothing was saved.
  int persists = 0, restoredNotices = 0;
  std::vector<int> clearedLevels;

  bool IsReady() override { return ready; }
  // Fixed at noon, so the next life below is always exactly one hour away.
  DateTime UtcNow() override { return DateTime::Utc(2025, 6, 2, 12); }
  // Equal to the starting value of bulbs, so an untouched store holds its initial count.
  int InitialBulbCount() override { return 500; }
  int BulbCount() override { return bulbs; }
  int LifeCount() override { return lives; }
  DateTime NextLifeTimeUtc() override { return DateTime::Utc(2025, 6, 2, 13); }
  int ReachedLevelNo() override { return reached; }
  int TotalLevelCount() override { return totalLevels; }
  bool IsStageCompleted(int l, int s) override { return completed.contains({l, s}); }
  bool IsStageSkipped(int l, int s) override { return skipped.contains({l, s}); }
  int GetUnlockedHintCount(int l, int s) override {
    // Looks before it indexes, because operator[] would add a zero entry and upset tests that
    // compare the whole map.
    return hints.contains({l, s}) ? hints[{l, s}] : 0;
  }
  bool AreAllHintsUnlocked(int l) override { return allHints.contains(l); }
  int ClaimedGiftCount() override { return claimed; }
  // The same moment as UtcNow(), so no wait for the gift remains.
  DateTime NextGiftTimeUtc() override { return UtcNow(); }
  std::optional<DateTime> LastClaimLocalDate() override { return {}; }
  bool HasUnfinishedDailyGiftClaim() override { return unfinishedGift; }
  bool RestoreInProgress() override { return restoreMark; }
  void SetRestoreInProgress(bool value) override { restoreMark = value; }
  void RestoreBulbCount(int count) override { bulbs = count; }
  // The time of the next life is dropped, and NextLifeTimeUtc() keeps its fixed answer.
  void RestoreLives(int count, DateTime) override { lives = count; }
  void RestoreStageCompletion(int l, int s, bool on) override {
    // insert and erase return different types, so both are cast to void to fit one conditional
    // expression.
    on ? (void)completed.insert({l, s}) : (void)completed.erase({l, s});
  }
  void RestoreStageSkip(int l, int s, bool on) override {
    on ? (void)skipped.insert({l, s}) : (void)skipped.erase({l, s});
  }
  void RestoreUnlockedHintCount(int l, int s, int count) override {
    // A count of 0 or less removes the entry, so restoring 0 for stage 1_2 leaves no trace of it
    // in the map.
    if (count > 0)
      hints[{l, s}] = count;
    else
      hints.erase({l, s});
  }
  void RestoreAllHintsUnlocked(int l, bool on) override {
    on ? (void)allHints.insert(l) : (void)allHints.erase(l);
  }
  // Keeps call order and repeats, so tests can check both.
  void ClearInProgressLevelState(int levelNo) override { clearedLevels.push_back(levelNo); }
  void RestoreDailyGift(int count, DateTime, std::optional<DateTime>) override { claimed = count; }
  void RestoreReachedLevelNo(int levelNo) override { reached = levelNo; }
  void Persist() override { ++persists; }
  void NotifyCloudRestored() override { ++restoredNotices; }

  std::vector<std::string> KnownBoosterIds() override { return {"hint", "super_hint", "skip"}; }
  // Asking for an id that is not in the map adds it with 0.
  int GetBoosterCount(const std::string& id) override { return boosters[id]; }
  int BoosterGiftVersion() override { return giftVersion; }
  bool BoosterStockReadable() override { return boostersReadable; }
  void RestoreBoosterCount(const std::string& id, int count) override { boosters[id] = count; }
  void RestoreBoosterGiftVersion(int version) override { giftVersion = version; }
  std::vector<std::string> CompletedTutorialIds() override { return tutorials; }
  void RestoreCompletedTutorialIds(const std::vector<std::string>& ids) override {
    // Only adds and never removes, unlike the restores that overwrite: "a" on the device and "b",
    // "a" restored give "a", "b".
    for (const std::string& id : ids)
      if (std::ranges::find(tutorials, id) == tutorials.end()) tutorials.push_back(id);
  }
  std::optional<WelcomeBackSection> CaptureWelcomeBack() override { return welcomeBack; }
  void RestoreWelcomeBack(const WelcomeBackSection& section) override {
    // An empty section is stored as none, so the next capture reports no section at all.
    welcomeBack = section.IsEmpty() ? std::nullopt : std::optional(section);
  }
};

}  // namespace pondero
