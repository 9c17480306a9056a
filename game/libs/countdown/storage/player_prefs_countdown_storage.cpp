/*
 * Stores the text of each category under its own settings key, and the list of categories as JSON
 * under one more. The list is read from the settings each time it is needed, so there is no cached
 * copy to keep in step. Saving and deleting flush the settings before their tasks complete.
 */
#include "game/libs/countdown/storage/player_prefs_countdown_storage.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/storage/settings.h"

namespace pondero {

PlayerPrefsCountdownStorage::PlayerPrefsCountdownStorage(const std::string& keyPrefix)
    : _dataKeyPrefix(keyPrefix + ".data."), _metadataKey(keyPrefix + ".meta") {}

Task<std::string> PlayerPrefsCountdownStorage::LoadAsync(std::string category) {
  co_return Settings::GetString(_dataKeyPrefix + category);
}

Task<> PlayerPrefsCountdownStorage::SaveAsync(std::string category, std::string json) {
  // The list is rewritten only for a category it lacks, which also keeps it free of duplicates.
  if (List<std::string> categories = ReadCategories(); !categories.Contains(category)) {
    categories.push_back(category);
    Settings::SetString(_metadataKey, ToJsonText(categories));
  }
  Settings::SetString(_dataKeyPrefix + category, json);
  Settings::Flush();
  co_return;
}

Task<> PlayerPrefsCountdownStorage::DeleteAsync(std::string category) {
  if (List<std::string> categories = ReadCategories(); categories.Remove(category)) {
    Settings::SetString(_metadataKey, ToJsonText(categories));
  }
  Settings::Delete(_dataKeyPrefix + category);
  Settings::Flush();
  co_return;
}

Task<List<std::string>> PlayerPrefsCountdownStorage::GetAllCategoriesAsync() {
  co_return ReadCategories();
}

List<std::string> PlayerPrefsCountdownStorage::ReadCategories() const {
  const std::string text = Settings::GetString(_metadataKey);
  // Empty text and text that cannot be parsed both give an empty list; only the second is logged.
  try {
    if (!text.empty()) return ParseJson<List<std::string>>(text);
  } catch (const JsonError& error) {
    Log::Error("Failed to deserialize countdown metadata: {}", error.what());
  }
  return {};
}

}  // namespace pondero
