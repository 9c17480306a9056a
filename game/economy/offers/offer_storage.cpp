/*
 * Loads and saves the offers' records in one of two places: as JSON text in the settings, or
 * inside a save file with a backup name. InitAsync fills the records, lookups and edits then work
 * in memory through Offers(), and edits are written out by SaveAsync.
 */
#include "game/economy/offers/offer_storage.h"

#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "game/economy/stored_int.h"
#include "game/libs/save/save_data.h"

namespace pondero {
namespace {

struct IAPOffersDataContainer {
  std::string appVersion;
  OfferRecords offers;
  JSON_PASCAL_FIELDS(appVersion, offers)
};

struct IAPOffersSaveData : SaveData<IAPOffersSaveData, IAPOffersDataContainer> {
  IAPOffersSaveData() : SaveData("IAPOffersSaveData.dat", "IAPOffersSaveData.bkp") {}
};

}  // namespace

// Returns a copy and, unlike GetOrCreateOfferData, adds no record for an unknown name.
std::optional<OfferData> IIAPOfferStorage::TryGetOfferData(const std::string& offerName) {
  const auto found = Offers().find(offerName);
  return found == Offers().end() ? std::nullopt : std::optional(found->second);
}

Task<> PlayerPrefsOfferStorage::InitAsync() {
  // Cleared first, so text that cannot be parsed leaves an empty set rather than the earlier
  // records.
  _offers.clear();
  try {
    _offers = ParseJson<OfferRecords>(Settings::GetString(PLAYER_PREFS_KEY, "{}"));
  } catch (const Error& error) {
    Log::Warning("The stored offers data could not be parsed: {}", error.what());
  }
  co_return;
}

Task<> PlayerPrefsOfferStorage::SaveAsync() {
  Settings::SetString(PLAYER_PREFS_KEY, ToJsonText(_offers));
  FlushSettingsOrThrow();
  co_return;
}

Task<> SaveDataOfferStorage::InitAsync() { co_await IAPOffersSaveData::LoadAsync(); }

Task<> SaveDataOfferStorage::SaveAsync() {
  // Turns a false result into an exception, so a caller sees a failed save the same way for both
  // storages.
  if (!co_await IAPOffersSaveData::SaveAsync()) throw IoError("The save file was not written.");
}

OfferRecords& SaveDataOfferStorage::Offers() { return IAPOffersSaveData::DataContainer().offers; }

}  // namespace pondero
