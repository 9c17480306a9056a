/*
 * Copies hint unlocks, the daily gift, boosters and tutorials between the device and their cloud
 * sections. Captures store what is above zero and drop the rest, and restores fill the gaps with
 * zero or false, so a short list still describes the full state. An absent list differs from an
 * empty one: for hints and boosters, absent leaves the device alone and empty resets it. Values
 * are bounded on the way in as well as out, since a document can hold anything.
 */
#include <algorithm>
#include <map>
#include <set>

#include "engine/base/strings.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/cloud/stage_ref.h"

namespace pondero {

constexpr int kStages = ProgressSnapshot::MaxStagesPerLevel;

// Starts from present but empty lists, so a device without unlocks yields a section that clears
// them elsewhere.
UnlockState UnlockState::CaptureLocal(IProgressStore& store, int lastLevelNo) {
  UnlockState state = CreateEmpty();
  for (int level = 1; level <= lastLevelNo; ++level) {
    for (int stage = 1; stage <= kStages; ++stage) {
      const int count = store.GetUnlockedHintCount(level, stage);
      if (count > 0) state.hintCounts->emplace_back(StageRef::Encode(level, stage), count);
    }
    if (store.AreAllHintsUnlocked(level)) state.allHintsUnlockedLevels->push_back(level);
  }
  return state;
}

void UnlockState::ApplyToLocal(IProgressStore& store, int lastLevelNo) const {
  if (hintCounts) {
    // Gathered by level and stage first, so each stage in the range is written once. When two keys
    // parse to the same stage, the later positive count wins; counts of 0 or less are passed over.
    std::map<std::pair<int, int>, int> counts;
    for (const auto& [key, count] : *hintCounts) {
      int level = 0, stage = 0;
      if (count > 0 && StageRef::TryParse(key, level, stage)) counts[{level, stage}] = count;
    }
    for (int level = 1; level <= lastLevelNo; ++level) {
      for (int stage = 1; stage <= kStages; ++stage) {
        const auto found = counts.find({level, stage});
        // Stages the document does not name are set to 0, which removes unlocks the device had.
        store.RestoreUnlockedHintCount(level, stage, found == counts.end() ? 0 : found->second);
      }
    }
  }
  if (allHintsUnlockedLevels) {
    const std::set<int> levels(allHintsUnlockedLevels->begin(), allHintsUnlockedLevels->end());
    for (int level = 1; level <= lastLevelNo; ++level)
      store.RestoreAllHintsUnlocked(level, levels.contains(level));
  }
}

AccountPrefs AccountPrefs::CaptureLocal(IProgressStore& store) {
  AccountPrefs prefs;
  prefs.claimedGiftCount = std::max(0, store.ClaimedGiftCount());
  prefs.nextGiftTimeUtc = ProgressSnapshot::FormatDate(store.NextGiftTimeUtc());
  if (const auto day = store.LastClaimLocalDate())
    prefs.lastClaimLocalDate = day->Format(LocalDateFormat);
  return prefs;
}

void AccountPrefs::ApplyToLocal(IProgressStore& store) const {
  const auto next =
      nextGiftTimeUtc ? ProgressSnapshot::TryParseUtc(*nextGiftTimeUtc) : std::nullopt;
  std::optional<engine::DateTime> day;
  // Exactly "yyyy-MM-dd", as the date a player's calendar showed.
  if (lastClaimLocalDate && lastClaimLocalDate->size() == 10 && (*lastClaimLocalDate)[4] == '-' &&
      (*lastClaimLocalDate)[7] == '-') {
    if (const auto parsed = engine::DateTime::TryParse(*lastClaimLocalDate)) day = parsed->Date();
  }
  // Without a readable time the next gift is due now, by the store's clock.
  store.RestoreDailyGift(std::max(0, claimedGiftCount), next.value_or(store.UtcNow()), day);
}

BoosterStock BoosterStock::CaptureLocal(IBoosterProgressProbe& probe) {
  BoosterStock stock = CreateEmpty();
  for (const std::string& id : probe.KnownBoosterIds()) {
    const int count = probe.GetBoosterCount(id);
    if (count > 0) stock.counts->emplace_back(id, std::min(count, MaxCount));
  }
  stock.openingGiftVersion = std::max(0, probe.BoosterGiftVersion());
  return stock;
}

void BoosterStock::ApplyToLocal(IBoosterProgressProbe& probe) const {
  if (counts) {
    // Goes by the ids the device knows: one missing from the document is set to 0, and one known
    // only to the document is ignored.
    for (const std::string& id : probe.KnownBoosterIds()) {
      int count = 0;
      for (const auto& [key, value] : *counts) {
        // No early exit, so the last entry for an id wins. A value of 1500 is then stored as 999,
        // and -4 as 0.
        if (key == id) count = value;
      }
      probe.RestoreBoosterCount(id, std::clamp(count, 0, MaxCount));
    }
  }
  // Written even when the counts are absent.
  probe.RestoreBoosterGiftVersion(std::max(0, openingGiftVersion));
}

// Used for both capture and restore, so the same tutorials give the same list whatever order they
// came in: b, blank, a, b becomes a, b.
std::vector<std::string> TutorialProgressSection::Normalize(
    const std::optional<std::vector<std::string>>& ids) {
  std::vector<std::string> kept;
  for (const std::string& id : ids.value_or(std::vector<std::string>{})) {
    if (!engine::IsBlank(id) && std::ranges::find(kept, id) == kept.end()) kept.push_back(id);
  }
  std::ranges::sort(kept);
  return kept;
}

TutorialProgressSection TutorialProgressSection::CaptureLocal(ITutorialProgressProbe& probe) {
  return {Normalize(probe.CompletedTutorialIds())};
}

void TutorialProgressSection::ApplyToLocal(ITutorialProgressProbe& probe) const {
  probe.RestoreCompletedTutorialIds(Normalize(completed));
}

}  // namespace pondero
