/*
 * Saves unlocked flags and step counts as settings entries of their own, one key per achievement,
 * and the waiting unlocks as one string of names joined by semicolons. A change to the waiting
 * list reads the whole string, edits the parsed list and writes it back. Confirming an unlock sets
 * the flag and also takes the achievement off that list, so it is not sent again.
 */
#include "game/extras/achievements/achievement_local_state.h"

#include <algorithm>
#include <charconv>

#include "engine/base/strings.h"
#include "engine/storage/settings.h"

namespace pondero {
namespace {

std::string UnlockedKey(AchievementType type) {
  return std::string(AchievementLocalState::KEY_PREFIX) + "unlocked." + AchievementIds::Name(type);
}

std::string ProgressKey(AchievementType type) {
  return std::string(AchievementLocalState::KEY_PREFIX) + "progress." + AchievementIds::Name(type);
}

// Takes a name first, then a whole decimal index: "7" gives AchievementAt(7), while "7x" fails
// because parsing stops before the end. The range check keeps -1 and kAchievementCount away from
// AchievementAt.
std::optional<AchievementType> ParsePiece(std::string_view piece) {
  if (const auto named = ParseEnum<AchievementType>(piece)) return named;
  int value = -1;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return {};
  if (value < 0 || value >= kAchievementCount) return {};
  return AchievementAt(value);
}

}  // namespace

bool AchievementLocalState::IsUnlocked(AchievementType type) {
  return Settings::TryGetInt(UnlockedKey(type)) == 1;
}

void AchievementLocalState::MarkUnlocked(AchievementType type) {
  Settings::SetInt(UnlockedKey(type), 1);
  // This flushes by itself only when the type was on the list, so the flush below is what saves
  // the flag otherwise.
  RemovePendingUnlock(type);
  Settings::Flush();
}

int AchievementLocalState::GetProgress(AchievementType type) {
  return Settings::GetInt(ProgressKey(type), 0);
}

void AchievementLocalState::SetProgress(AchievementType type, int progress) {
  Settings::SetInt(ProgressKey(type), progress);
  Settings::Flush();
}

void AchievementLocalState::AddPendingUnlock(AchievementType type) {
  std::vector<AchievementType> pending = GetPendingUnlocks();
  // A type already waiting is left where it is, so repeated failures do not lengthen the list.
  if (std::ranges::find(pending, type) != pending.end()) return;
  pending.push_back(type);
  SavePendingUnlocks(pending);
}

void AchievementLocalState::RemovePendingUnlock(AchievementType type) {
  std::vector<AchievementType> pending = GetPendingUnlocks();
  const auto found = std::ranges::find(pending, type);
  if (found == pending.end()) return;
  pending.erase(found);
  SavePendingUnlocks(pending);
}

std::vector<AchievementType> AchievementLocalState::GetPendingUnlocks() {
  std::vector<AchievementType> pending;
  for (const std::string& piece : Split(Settings::GetString(PENDING_UNLOCKS_KEY), ';')) {
    if (const auto type = ParsePiece(piece)) pending.push_back(*type);
  }
  return pending;
}

void AchievementLocalState::SavePendingUnlocks(const std::vector<AchievementType>& types) {
  std::string joined;
  for (const AchievementType type : types) {
    if (!joined.empty()) joined += ';';
    joined += AchievementIds::Name(type);
  }
  Settings::SetString(PENDING_UNLOCKS_KEY, joined);
  Settings::Flush();
}

void AchievementLocalState::Reset(AchievementType type) {
  Settings::Delete(UnlockedKey(type));
  Settings::Delete(ProgressKey(type));
  RemovePendingUnlock(type);
  // Needed for the two deletions: RemovePendingUnlock returns without a flush when nothing was
  // waiting.
  Settings::Flush();
}

}  // namespace pondero
