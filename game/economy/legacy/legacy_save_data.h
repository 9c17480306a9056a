/*
 * Describes three older save files, for the wallet, for tutorial and popup state, and for
 * settings, each as a plain container with defaults and a SaveData type that names its .dat and
 * .bkp files. The wallet alone also writes itself when loading finds no data.
 */
#pragma once

#include <optional>
#include <string>

#include "game/config/records/economy_configs.h"
#include "game/libs/save/save_data.h"

// The save files of the versions that came before the settings store.
namespace pondero {

struct WalletSaveDataContainer {
  struct Currency {
    // Read from the configuration whenever a container is made, so without a saved file the
    // balance follows the current value of initialBulb.
    int64_t coinQuantity = EconomyConfigs::Config().initialBulb;
    JSON_PASCAL_FIELDS(coinQuantity)
  };
  struct Life {
    // Starts at zero, whereas LifeManager takes full lives when it finds no stored count.
    int numberOfLives = 0;
    int64_t lastRefreshedDate = 0;
    JSON_PASCAL_FIELDS(numberOfLives, lastRefreshedDate)
  };

  std::string appVersion;
  Currency currency;
  Life life;
  JSON_PASCAL_FIELDS(appVersion, currency, life)
};

struct WalletSaveData : SaveData<WalletSaveData, WalletSaveDataContainer> {
  WalletSaveData() : SaveData("WalletSaveData.dat", "WalletSaveData.bkp") {}

  // The starting balance is stored at once, so that a later remote value does not change it.
  Task<FileOperationResult> LoadInternalAsync() override {
    const FileOperationResult result = co_await SaveData::LoadInternalAsync();
    // Only NoData leads to a save; after any other result the defaults are not written over what
    // is on disk. The caller still gets NoData after the save, and can tell a new wallet from a
    // loaded one.
    if (result == FileOperationResult::NoData) co_await SaveAsync();
    co_return result;
  }
};

struct LocalDataContainer {
  struct TutorialSettings {
    bool isZibboTokenTutorialShown = false;
    JSON_PASCAL_FIELDS(isZibboTokenTutorialShown)
  };
  struct RatePopupSettings {
    int numberOfTimesShown = 0;
    bool isRated = false;
    JSON_PASCAL_FIELDS(numberOfTimesShown, isRated)
  };
  struct FeedbackPopupSettings {
    int numberOfTimesShown = 0;
    bool isFeedbackGiven = false;
    JSON_PASCAL_FIELDS(numberOfTimesShown, isFeedbackGiven)
  };

  std::string appVersion;
  TutorialSettings tutorialData;
  RatePopupSettings ratePopupData;
  FeedbackPopupSettings feedbackPopupData;
  JSON_PASCAL_FIELDS(appVersion, tutorialData, ratePopupData, feedbackPopupData)
};

struct LocalSaveData : SaveData<LocalSaveData, LocalDataContainer> {
  LocalSaveData() : SaveData("LocalSaveData.dat", "LocalSaveData.bkp") {}
};

struct SettingsSaveDataContainer {
  std::string appVersion;
  bool enableSoundFX = true;
  bool enableMusic = true;
  bool enableNotifications = true;
  std::optional<std::string> appLanguage;
  JSON_PASCAL_FIELDS(appVersion, enableSoundFX, enableMusic, enableNotifications, appLanguage)
};

struct SettingsSaveData : SaveData<SettingsSaveData, SettingsSaveDataContainer> {
  SettingsSaveData() : SaveData("SettingsSaveData.dat", "SettingsSaveData.bkp") {}
};

}  // namespace pondero
