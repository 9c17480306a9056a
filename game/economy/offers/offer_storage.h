/*
 * Declares the record kept for each offer and two interchangeable stores for it. The base class
 * does the lookups, and a subclass supplies the map through Offers() along with its loading and
 * saving.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

namespace pondero {

struct OfferData {
  bool IsShown = false;
  int SequentialOfferIndex = 0;
  // Empty until a wait has been set.
  std::optional<int64_t> NextShowTime;  // UTC ticks.

  JSON_FIELDS(IsShown, SequentialOfferIndex, NextShowTime)
};

using OfferRecords = std::map<std::string, OfferData>;

// Keeps a record for each kind of offer, by its name.
class IIAPOfferStorage {
 public:
  virtual ~IIAPOfferStorage() = default;
  virtual Task<> InitAsync() = 0;
  virtual Task<> SaveAsync() = 0;

  std::optional<OfferData> TryGetOfferData(const std::string& offerName);
  // An unknown name gets a default record. The reference stays valid while other names are added,
  // but not once the records are loaded anew; changes last only after SaveAsync.
  OfferData& GetOrCreateOfferData(const std::string& offerName) { return Offers()[offerName]; }

 private:
  virtual OfferRecords& Offers() = 0;
};

class PlayerPrefsOfferStorage final : public IIAPOfferStorage {
 public:
  // Changing this key would leave the records already stored under it unread.
  static constexpr std::string_view PLAYER_PREFS_KEY = "com.tarvo.iapOffers.data";

  Task<> InitAsync() override;
  Task<> SaveAsync() override;

 private:
  OfferRecords& Offers() override { return _offers; }

  OfferRecords _offers;
};

// In a save file, in place of the settings.
class SaveDataOfferStorage final : public IIAPOfferStorage {
 public:
  Task<> InitAsync() override;
  Task<> SaveAsync() override;

 private:
  OfferRecords& Offers() override;
};

}  // namespace pondero
