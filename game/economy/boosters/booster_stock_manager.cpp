/*
 * Keeps the booster counts and the gift stamp in Settings and holds no copy, so each read goes to
 * the stored value. Grants and spending go through Change, which writes, saves if asked and then
 * tells the listeners. Restores and two-phase grants only write, and their caller saves.
 */
#include "game/economy/boosters/booster_stock_manager.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/economy/amounts.h"
#include "game/economy/boosters/booster_analytics.h"
#include "game/economy/boosters/booster_opening_gift.h"
#include "game/economy/economy_seams.h"
#include "game/economy/stored_int.h"

namespace pondero {
namespace {

// The id is part of the key, so SuperHint's ends in "super_hint"; renaming an id would leave the
// stored count behind under the old key.
std::string KeyOf(BoosterType type) {
  return fmt::format("{}{}", BoosterStockManager::KeyPrefix, BoosterIds::ToId(type));
}

// A stored -3 reads as 0. Only a FormatError turns into nothing; other errors pass through to the
// caller.
std::optional<int> TryRead(std::string_view key) {
  try {
    return std::max(ReadStoredInt(key), 0);
  } catch (const FormatError& error) {
    Log::Warning("[Boosters] Could not read '{}': {}. Treating it as unreadable.", key,
                 error.TypeName());
    return std::nullopt;
  }
}

}  // namespace

std::optional<int> BoosterStockManager::TryGet(BoosterType type) const {
  return TryRead(KeyOf(type));
}

std::optional<int> BoosterStockManager::TryGetGiftVersion() const {
  return TryRead(GiftVersionKey);
}

bool BoosterStockManager::IsReadable() const {
  const auto isReadable = [this](BoosterType type) { return TryGet(type).has_value(); };
  return std::ranges::all_of(BoosterIds::All, isReadable) && TryGetGiftVersion();
}

void BoosterStockManager::Grant(BoosterType type, int amount, std::string_view source,
                                bool persist) {
  // A negative amount would otherwise take boosters away and be reported as earned.
  if (amount <= 0) {
    Log::Warning("[Boosters] Ignored a non-positive grant of {} {} from '{}'.", amount, type,
                 source);
    return;
  }
  Change(type, amount, persist);
  BoosterAnalytics::SendEarned(type, amount, source);
}

bool BoosterStockManager::TrySpend(BoosterType type, std::string_view source) {
  // An unreadable count reads as 0, so nothing can be spent from it.
  if (Get(type) <= 0) return false;
  Change(type, -1, true);
  BoosterAnalytics::SendSpent(type, source);
  return true;
}

void BoosterStockManager::MarkGiftGranted(int version, bool persist) {
  Settings::SetInt(GiftVersionKey, std::max(version, 0));
  if (persist) Settings::Flush();
  Seam<IProgressChanges>().NotifyProgressChanged();
}

void BoosterStockManager::SetCountWithoutSave(BoosterType type, int count) {
  count = std::max(count, 0);
  // TryGet and not Get: an unreadable value differs from every count, so even a 0 is written over
  // it.
  if (TryGet(type) != count) Settings::SetInt(KeyOf(type), count);
}

// The second phase, for when the caller has saved. It trusts the two counts given and does not
// read the stock: 3 and 5 report 2 earned.
void BoosterStockManager::NotifyGranted(BoosterType type, int previousCount, int currentCount,
                                        std::string_view source) {
  Seam<IProgressChanges>().NotifyProgressChanged();
  BoosterAnalytics::SendEarned(type, currentCount - previousCount, source);
  OnCountChanged(type, previousCount, currentCount);
}

void BoosterStockManager::ApplyCloudRestoreGiftVersion(int version) {
  // Any positive version counts as the current gift, so a restored player is not given it again; 0
  // or less leaves it pending.
  Settings::SetInt(GiftVersionKey, version > 0 ? BoosterOpeningGift::CurrentGiftVersion : 0);
}

void BoosterStockManager::Change(BoosterType type, int by, bool persist) {
  const int previous = Get(type);
  // An unreadable count starts from 0, so granting 5 stores 5. A full stock stays as it is, and
  // the next line then returns without writing or telling anyone.
  const int current = SaturatingAdd(previous, by);
  if (current == previous) return;
  Settings::SetInt(KeyOf(type), current);
  if (persist) Settings::Flush();
  Seam<IProgressChanges>().NotifyProgressChanged();
  // Raised after the write, so that a handler that calls Get sees the new count.
  OnCountChanged(type, previous, current);
}

}  // namespace pondero
