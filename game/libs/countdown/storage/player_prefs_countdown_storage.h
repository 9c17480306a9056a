#pragma once

#include "game/libs/countdown/storage/countdown_storage.h"

namespace pondero {

// Countdowns in the stored settings, which is where the game keeps them. Every task is done at
// once.
class PlayerPrefsCountdownStorage : public ICountdownStorage {
 public:
  static constexpr char DEFAULT_KEY_PREFIX[] = "com.tarvo.countdown";

  explicit PlayerPrefsCountdownStorage(const std::string& keyPrefix = DEFAULT_KEY_PREFIX);

  Task<> InitAsync() override { return CompletedTask(); }
  Task<std::string> LoadAsync(std::string category) override;
  Task<> SaveAsync(std::string category, std::string json) override;
  Task<> DeleteAsync(std::string category) override;
  Task<List<std::string>> GetAllCategoriesAsync() override;

 private:
  List<std::string> ReadCategories() const;

  std::string _dataKeyPrefix;
  std::string _metadataKey;
};

}  // namespace pondero
