/*
 * Loads and saves the arena's store as one JSON text, either in the game's settings or in a string
 * in memory, and thins out old records. Both storages give a fresh store when nothing was saved,
 * but only the settings one recovers from text it cannot read.
 */
#include "game/arena/model/arena_storage.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/storage/settings.h"

namespace pondero {

ZibboArenaStorePtr PlayerPrefsZibboArenaStorage::Load() {
  if (!Settings::Has(KEY)) return std::make_shared<ZibboArenaStoreData>();
  const std::string text = Settings::GetString(KEY);
  try {
    return ZibboArenaJson::DeserializeStore(text);
  } catch (const std::exception& error) {
    // The text is copied before the original is deleted, so it is never missing from both keys.
    // Deleting the original makes the next load start fresh.
    Settings::SetString(UNREADABLE_KEY, text);
    Settings::Delete(KEY);
    Settings::Flush();
    Log::Error(
        "PlayerPrefsZibboArenaStorage: the stored data is unreadable; it was moved to "
        "'tarvo.pondero.zibboArena.unreadable' and an empty store is used. {}",
        error.what());
    return std::make_shared<ZibboArenaStoreData>();
  }
}

void PlayerPrefsZibboArenaStorage::Save(const ZibboArenaStorePtr& data) {
  if (!data) throw ArgumentError("data: the store is required.");
  Settings::SetString(KEY, ZibboArenaJson::SerializeStore(*data));
  Settings::Flush();
}

ZibboArenaStorePtr InMemoryZibboArenaStorage::Load() {
  // Text that cannot be parsed is not caught here; the error reaches the caller.
  if (Text.empty()) return std::make_shared<ZibboArenaStoreData>();
  return ZibboArenaJson::DeserializeStore(Text);
}

void InMemoryZibboArenaStorage::Save(const ZibboArenaStorePtr& data) {
  if (!data) throw ArgumentError("data: the store is required.");
  Text = ZibboArenaJson::SerializeStore(*data);
}

void ZibboArenaRecordPruner::Prune(
    List<ZibboArenaRecordPtr>& records, DateTime now,
    const std::function<bool(const ZibboArenaRecordData&)>& hasPendingReward) {
  // Sorting a copy leaves the stored order alone. Of five finished, ranked and shown records, the
  // two with the earliest starts go, unless a reward is pending.
  List<ZibboArenaRecordPtr> byStart = records;
  std::ranges::stable_sort(byStart,
                           [](const auto& a, const auto& b) { return a->StartUtc > b->StartUtc; });
  std::set<const ZibboArenaRecordData*> newest;
  for (int i = 0; i < std::min(3, byStart.Count()); ++i) newest.insert(byStart[i].get());
  std::erase_if(records, [&](const ZibboArenaRecordPtr& record) {
    // Without a callback, no reward counts as pending.
    return !newest.contains(record.get()) && record->EndUtc <= now && record->FinalRank &&
           record->ResultShown && !(hasPendingReward && hasPendingReward(*record));
  });
}

}  // namespace pondero
