/*
 * Keeps a series' progress as separate settings entries, under keys built from the series prefix,
 * an entry name and the level and stage numbers. The methods used in play store their change first
 * and then call an event hook that the subclass supplies. The restore methods only stage their
 * changes, except RestoreReachedLevelIndex, which flushes and so has to come last. The reached
 * index counts first wins, so the level to play is one above it. The incomplete stage and its
 * token count are cleared together.
 */
#include "game/level/progress/level_supplier.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/storage/settings.h"

namespace pondero {
namespace {

// A stored count may be anything; this leaves room to add one to it.
int StoredCount(const std::string& key) {
  // A negative count reads as 0.
  return std::clamp(Settings::GetInt(key), 0, std::numeric_limits<int>::max() - 1);
}

void Store(const std::string& key, int value) {
  Settings::SetInt(key, value);
  Settings::Flush();
}

}  // namespace

// The name becomes part of the stored keys, so renaming a series leaves its saved progress unread.
LevelSupplier::LevelSupplier(std::string_view name, LevelType levelType,
                             LevelSceneSet levelSceneSet)
    : _keyPrefix(fmt::format("{}_tarvo.pondero.", name)),
      _levelType(levelType),
      _levelSceneSet(std::move(levelSceneSet)) {}

std::string_view LevelSupplier::LevelIDPrefix() const {
  return _levelType == LevelType::Main ? kMainLevelIDPrefix : kDailyLevelIDPrefix;
}

std::string LevelSupplier::ConvertToLevelID(int idNo) const {
  return fmt::format("{0}{1}", LevelIDPrefix(), idNo);
}

int LevelSupplier::ReachedLevelIndex() const { return StoredCount(ReachedLevelIndexKey()); }
// The cap matters when the stored index exceeds the levels there are: index 7 with 5 levels gives
// 6 here, while StoredReachedLevelNo gives 8.
int LevelSupplier::ReachedLevelNo() { return std::min(ReachedLevelIndex(), TotalLevelCount()) + 1; }
int LevelSupplier::StoredReachedLevelNo() const { return ReachedLevelIndex() + 1; }

bool LevelSupplier::IncreaseReachedLevelIndex(int levelNo) {
  // A repeated win changes nothing, so the index counts each level once.
  if (IsLevelCompletedBefore(levelNo)) return false;
  // Staged first, so that one flush stores both: a kill in between would lose the whole level.
  Settings::SetInt(ReachedLevelIndexKey(), ReachedLevelIndex() + 1);
  // The daily series flushes in this hook, which also stores the index staged above. Where the
  // hook does nothing, the flush in ClearIncompleteStage does it.
  OnLevelIndexIncreased(levelNo);
  ClearIncompleteStage(levelNo);
  return true;
}

void LevelSupplier::StartStage(int levelNo, int stageNo) {
  // Saved as the stage starts, so a game killed during it can find the stage again.
  SaveIncompleteStage(levelNo, stageNo);
  SendStartEvent(levelNo, stageNo);
}

void LevelSupplier::CompleteStage(int levelNo, int stageNo) {
  Store(CompletedStageKey(levelNo, stageNo), 1);
  SendCompleteEvent(levelNo, stageNo);
}

void LevelSupplier::FailStage(int levelNo, int stageNo) {
  // A failed level has no stage to go on from, so its saved token count goes as well.
  ClearIncompleteStage(levelNo);
  SendFailEvent(levelNo, stageNo);
}

void LevelSupplier::SkipStage(int levelNo, int stageNo) {
  Store(SkippedStageKey(levelNo, stageNo), 1);
  SendSkipEvent(levelNo, stageNo);
}

bool LevelSupplier::IsStageCompleted(int levelNo, int stageNo) const {
  // The presence of the key is the flag, whatever its value: a stored 0 would still count as
  // completed. The skip flag works the same way.
  return Settings::Has(CompletedStageKey(levelNo, stageNo));
}

bool LevelSupplier::IsStageSkipped(int levelNo, int stageNo) const {
  return Settings::Has(SkippedStageKey(levelNo, stageNo));
}

void LevelSupplier::RemoveSkipStageEntry(int levelNo, int stageNo) {
  // Without an entry there is nothing to delete, and the flush is spared.
  if (!IsStageSkipped(levelNo, stageNo)) return;
  Settings::Delete(SkippedStageKey(levelNo, stageNo));
  Settings::Flush();
}

void LevelSupplier::SaveIncompleteStage(int levelNo, int stageNo) {
  Store(IncompleteStageKey(levelNo), stageNo);
}

int LevelSupplier::GetIncompleteStageNo(int levelNo) const {
  return Settings::GetInt(IncompleteStageKey(levelNo));
}

void LevelSupplier::ClearIncompleteStage(int levelNo) {
  // Both entries go before the one flush, so a level that starts over does not pick up the token
  // count of the interrupted attempt.
  Settings::Delete(ZibboTokenCountKey(levelNo));
  Settings::Delete(IncompleteStageKey(levelNo));
  Settings::Flush();
}

std::optional<int> LevelSupplier::TryGetSavedZibboTokenCount(int levelNo) const {
  const std::string key = ZibboTokenCountKey(levelNo);
  // No saved count and a saved count of 0 are different answers, so the key is checked first.
  return Settings::Has(key) ? std::optional(Settings::GetInt(key)) : std::nullopt;
}

void LevelSupplier::SaveZibboTokenCount(int levelNo, int count) {
  Store(ZibboTokenCountKey(levelNo), count);
}

void LevelSupplier::SetLevelLikeStatus(int levelNo, LikeStatus status) {
  // None is neither stored nor sent, so a rating can be changed here but not taken back.
  if (status == LikeStatus::None) return;
  Store(LevelLikeStatusKey(levelNo), static_cast<int>(status));
  SendLikeStatusEvent(levelNo, status);
}

LikeStatus LevelSupplier::GetLevelLikeStatus(int levelNo) const {
  return static_cast<LikeStatus>(Settings::GetInt(LevelLikeStatusKey(levelNo)));
}

int LevelSupplier::UnlockNextHint(int levelNo, int stageNo, bool persist) {
  const std::string key = UnlockedHintCountKey(levelNo, stageNo);
  // Reading through StoredCount keeps the sum in range: a stored -3 counts as 0 and becomes 1, and
  // the largest count can still take one more.
  const int count = StoredCount(key) + 1;
  Settings::SetInt(key, count);
  // Without persist the new count is only staged and waits for a later flush; the hint event is
  // sent either way.
  if (persist) Settings::Flush();
  SendHintEvent(levelNo, stageNo);
  return count;
}

int LevelSupplier::GetUnlockedHintCount(int levelNo, int stageNo) const {
  return Settings::GetInt(UnlockedHintCountKey(levelNo, stageNo));
}

// One flag for the whole level; the hint counts of its stages stay as they are.
void LevelSupplier::UnlockAllHints(int levelNo) { Store(AllHintsUnlockedKey(levelNo), 1); }

bool LevelSupplier::AreAllHintsUnlocked(int levelNo) const {
  return Settings::GetBool(AllHintsUnlockedKey(levelNo));
}

void LevelSupplier::RestoreStageCompletion(int levelNo, int stageNo, bool completed) {
  SetOrDeleteFlag(CompletedStageKey(levelNo, stageNo), completed);
}

void LevelSupplier::RestoreStageSkip(int levelNo, int stageNo, bool skipped) {
  SetOrDeleteFlag(SkippedStageKey(levelNo, stageNo), skipped);
}

void LevelSupplier::RestoreUnlockedHintCount(int levelNo, int stageNo, int count) {
  const std::string key = UnlockedHintCountKey(levelNo, stageNo);
  // A count below 1 removes the entry, so hints unlocked on this device do not outlast a restore
  // that has none.
  count < 1 ? Settings::Delete(key) : Settings::SetInt(key, count);
}

void LevelSupplier::RestoreAllHintsUnlocked(int levelNo, bool unlocked) {
  SetOrDeleteFlag(AllHintsUnlockedKey(levelNo), unlocked);
}

void LevelSupplier::RestoreReachedLevelIndex(int index) {
  // Store flushes here, which also writes what the other restore methods have staged. A negative
  // index becomes 0.
  Store(ReachedLevelIndexKey(), std::max(index, 0));
}

void LevelSupplier::SetOrDeleteFlag(const std::string& key, bool value) {
  // False deletes the key instead of storing 0, because the stage checks ask only whether the key
  // exists.
  value ? Settings::SetInt(key, 1) : Settings::Delete(key);
}

// These key names are the save format: changing one leaves what players have stored under it
// unread.
std::string LevelSupplier::ReachedLevelIndexKey() const { return _keyPrefix + "reachedLevelIndex"; }
std::string LevelSupplier::IncompleteStageKey(int levelNo) const {
  return _keyPrefix + fmt::format("incompleteStage_{0}", levelNo);
}
std::string LevelSupplier::ZibboTokenCountKey(int levelNo) const {
  return _keyPrefix + fmt::format("zibboTokenCount_{0}", levelNo);
}
// Level 12, stage 3 of the daily series gives
// "DailyLevelSupplier_tarvo.pondero.completedStage_12_3". The underscore between the numbers keeps
// level 1, stage 12 apart from level 11, stage 2.
std::string LevelSupplier::CompletedStageKey(int levelNo, int stageNo) const {
  return _keyPrefix + fmt::format("completedStage_{0}_{1}", levelNo, stageNo);
}
std::string LevelSupplier::SkippedStageKey(int levelNo, int stageNo) const {
  return _keyPrefix + fmt::format("skippedStage_{0}_{1}", levelNo, stageNo);
}
std::string LevelSupplier::UnlockedHintCountKey(int levelNo, int stageNo) const {
  return _keyPrefix + fmt::format("unlockedHintCount_{0}_{1}", levelNo, stageNo);
}
std::string LevelSupplier::AllHintsUnlockedKey(int levelNo) const {
  return _keyPrefix + fmt::format("allHintsUnlocked_{0}", levelNo);
}
std::string LevelSupplier::LevelLikeStatusKey(int levelNo) const {
  return _keyPrefix + fmt::format("levelLikeStatus_{0}", levelNo);
}

}  // namespace pondero
