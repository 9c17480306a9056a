/*
 * Forwards each call of the cash link's storage interface to the static Settings functions and
 * keeps no state itself, so its instances share the same stored values.
 */
#include "game/cashlink/state/cash_link_storage.h"

#include "engine/storage/settings.h"

namespace pondero {

std::string SettingsCashLinkStorage::GetString(const std::string& key,
                                               const std::string& fallback) {
  return Settings::GetString(key, fallback);
}
void SettingsCashLinkStorage::SetString(const std::string& key, const std::string& value) {
  Settings::SetString(key, value);
}
int SettingsCashLinkStorage::GetInt(const std::string& key, int fallback) {
  return Settings::GetInt(key, fallback);
}
void SettingsCashLinkStorage::SetInt(const std::string& key, int value) {
  Settings::SetInt(key, value);
}
bool SettingsCashLinkStorage::HasKey(const std::string& key) { return Settings::Has(key); }
void SettingsCashLinkStorage::DeleteKey(const std::string& key) { Settings::Delete(key); }
// This class flushes nowhere else, so a run of sets and deletes needs a Save at its end.
void SettingsCashLinkStorage::Save() { Settings::Flush(); }

}  // namespace pondero
